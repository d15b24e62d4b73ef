// Checks of one translation against its native text: what would break or
// look wrong in the application once the translation is shown. The checks
// read texts only; they know nothing of projects, files or dictionaries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A native text decoded once for the checks of all its translations.
class TCheckedNative {
 public:
  explicit TCheckedNative(std::string_view utf8);
  const std::u32string& CodePoints() const { return code_points_; }

 private:
  std::u32string code_points_;
};

// CheckTranslation for a native text decoded before.
std::vector<TCheckFinding> CheckTranslation(const TCheckedNative& native, std::string_view translation,
                                            std::string_view languageCode);

// "placeholders", "accelerator", "whitespace" or "punctuation".
const char* CheckName(TCheckKind kind);

}  // namespace lpj
