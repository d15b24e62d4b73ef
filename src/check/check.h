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
enum class TCheckKind { Placeholders, Accelerator, Whitespace, Punctuation, Lines, CodePage, Language };

struct TCheckFinding {
  TCheckKind Kind;
  TCheckSeverity Severity;
  std::string Message;  // English, lower case start, no final full stop

  bool operator==(const TCheckFinding&) const = default;
};

// How a code-page dictionary holds a text: the code page (0: the ANSI code
// page) and the bytes the conversion wrote for it (WideToAnsi of the text),
// which the check reads to pass over texts that lose no character.
struct TWrittenText {
  int CodePage = 0;
  std::string_view Bytes;
};

// Checks `translation` against `native`, both UTF-8 (ill-formed bytes count
// as U+FFFD). `languageCode` is the project's code of the translation's
// language ("th_TH", "el", ...): a few rules depend on the language alone.
// With `written` (code-page dictionaries), the translation's characters that
// its code page cannot hold are found too. The findings come in the order
// of TCheckKind: a placeholder mismatch is an error, everything else a
// warning.
std::vector<TCheckFinding> CheckTranslation(std::string_view native, std::string_view translation,
                                            std::string_view languageCode, const TWrittenText* written = nullptr);

// The code page check of a native text in a code-page dictionary.
std::vector<TCheckFinding> CheckNativeText(std::string_view native, const TWrittenText& written);

// The finding of a non-empty "lang" element whose id (as written; empty
// when missing) names no language of the project.
TCheckFinding UnknownLanguageFinding(std::string_view id);

// CheckTranslation for many translations: a native text is read once for
// all of its translations.
class TTranslationChecker {
 public:
  void SetNative(std::string_view utf8) { native_.Assign(utf8); }
  // The findings of `translation` against the native text set last.
  std::vector<TCheckFinding> Check(std::string_view translation, std::string_view languageCode,
                                   const TWrittenText* written = nullptr);

 private:
  TCheckedText native_;
  TCheckedText translation_;
};

// "placeholders", "accelerator", "whitespace", "punctuation", "lines",
// "codepage" or "language".
const char* CheckName(TCheckKind kind);

}  // namespace lpj
