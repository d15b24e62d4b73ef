#include "text/language_code.h"

namespace lpj {
namespace {

// The text before the first `separator`; `rest` moves past it (empty when
// there is none).
std::string_view NextField(std::string_view& rest, char separator) {
  const size_t end = rest.find(separator);
  std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

}  // namespace

TLanguageCodeFields SplitLanguageCode(std::string_view code) {
  TLanguageCodeFields fields;
  std::string_view locale = NextField(code, '.');
  fields.Script = NextField(code, '.');
  fields.Language = NextField(locale, '_');
  fields.Country = NextField(locale, '_');
  fields.Variant = NextField(locale, '_');
  return fields;
}

}  // namespace lpj
