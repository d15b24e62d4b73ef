// The fields of a language code as projects and the locale table write it:
// "language_COUNTRY_variant.Script" ("th_TH", "sr_SP.Cyrl", "de").
#pragma once

#include <string_view>

namespace lpj {

struct TLanguageCodeFields {
  std::string_view Language;
  std::string_view Country;
  std::string_view Variant;
  std::string_view Script;  // the abbreviation after the "."
};

// Splits at the first "." (locale part, script part), then the locale part
// at "_"; missing fields are empty, further "_" fields are ignored. The
// fields point into `code`.
TLanguageCodeFields SplitLanguageCode(std::string_view code);

}  // namespace lpj
