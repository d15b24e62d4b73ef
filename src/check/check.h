// Checks of one translation against its native text: what would break or
// look wrong in the application once the translation is shown. The checks
// read texts only; they know nothing of projects, files or dictionaries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/checked_text.h"

namespace lpj {

enum class TCheckSeverity { Error, Warning };

// In the order in which the checks run and their findings are listed.
enum class TCheckKind { Placeholders, Accelerator, Whitespace, Punctuation };

struct TCheckFinding {
  TCheckKind Kind;
  TCheckSeverity Severity;
  std::string Message;  // English, lower case start, no final full stop

  bool operator==(const TCheckFinding&) const = default;
};

// Checks `translation` against `native`, both UTF-8 (ill-formed bytes count
// as U+FFFD). `languageCode` is the project's code of the translation's
// language ("th_TH", "el", ...): a few rules depend on the language alone.
// The findings come in the order of TCheckKind: a placeholder mismatch is an
// error, everything else a warning.
std::vector<TCheckFinding> CheckTranslation(std::string_view native, std::string_view translation,
                                            std::string_view languageCode);

// CheckTranslation for many translations: a native text is read once for
// all of its translations.
class TTranslationChecker {
 public:
  void SetNative(std::string_view utf8) { native_.Assign(utf8); }
  // The findings of `translation` against the native text set last.
  std::vector<TCheckFinding> Check(std::string_view translation, std::string_view languageCode);

 private:
  TCheckedText native_;
  TCheckedText translation_;
};

// "placeholders", "accelerator", "whitespace" or "punctuation".
const char* CheckName(TCheckKind kind);

}  // namespace lpj
