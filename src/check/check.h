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

// Which checks run: "-check" runs them all, "-check:<names>" the named ones.
class TCheckSelection {
 public:
  static TCheckSelection All();
  bool Has(TCheckKind kind) const { return (bits_ & Bit(kind)) != 0; }
  void Add(TCheckKind kind) { bits_ |= Bit(kind); }
  bool Empty() const { return bits_ == 0; }
  // The selected checks in the order in which they run.
  std::vector<TCheckKind> Kinds() const;

  bool operator==(const TCheckSelection&) const = default;

 private:
  static unsigned Bit(TCheckKind kind) { return 1u << static_cast<unsigned>(kind); }
  unsigned bits_ = 0;
};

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
// all of its translations. Only the selected checks run.
class TTranslationChecker {
 public:
  explicit TTranslationChecker(TCheckSelection checks = TCheckSelection::All()) : checks_(checks) {}
  void SetNative(std::string_view utf8) { native_.Assign(utf8); }
  // The findings of `translation` against the native text set last.
  std::vector<TCheckFinding> Check(std::string_view translation, std::string_view languageCode,
                                   const TWrittenText* written = nullptr);

 private:
  // Whether none of the comparisons of the two texts can find anything.
  static bool Alike(const TCheckedText& a, const TCheckedText& b);
  // The comparisons that are selected, in order, each finding handed to `add`.
  template <typename Add>
  void Compare(const TCheckedText& a, const TCheckedText& b, std::string_view languageCode, Add& add) const;

  TCheckSelection checks_;
  TCheckedText native_;
  TCheckedText translation_;
};

// "placeholders", "accelerator", "whitespace", "punctuation", "lines",
// "codepage" or "language".
const char* CheckName(TCheckKind kind);

// The check of a name of CheckName, in any letter case; false for any
// other name.
bool CheckKindOfName(std::string_view name, TCheckKind& kind);

// Reads a comma-separated list of check names (any letter case, any order,
// repeats allowed). False when a name is unknown or empty; `selection` is
// unchanged then.
bool ParseCheckSelection(std::string_view names, TCheckSelection& selection);

}  // namespace lpj
