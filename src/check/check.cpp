/*
 * Runs the checks of a translation against its native text and turns their messages into findings
 * with a kind and a severity. SetNative comes before Check: it reads the native text once, and
 * each Check then reads a translation into the same object and compares the two readings. Pairs
 * that match on a quick look skip the comparisons, while the code page check runs apart from them.
 * One table of kinds serves the full selection, its listing and the search for a check by name.
 */
#include "check/check.h"

#include <strings.h>

#include "check/codepage.h"

namespace lpj {
namespace {

// A kind missing here would be left out of All() and Kinds(), and CheckKindOfName would never find
// it. Compare does not read this table, so the order of its steps has to be kept in line by hand.
constexpr TCheckKind kAllKinds[] = {TCheckKind::Placeholders, TCheckKind::Accelerator, TCheckKind::Whitespace,
                                    TCheckKind::Punctuation,  TCheckKind::Lines,       TCheckKind::CodePage,
                                    TCheckKind::Language};

}  // namespace

TCheckSelection TCheckSelection::All() {
  TCheckSelection all;
  for (TCheckKind kind : kAllKinds) all.Add(kind);
  return all;
}

std::vector<TCheckKind> TCheckSelection::Kinds() const {
  std::vector<TCheckKind> kinds;
  for (TCheckKind kind : kAllKinds)
    if (Has(kind)) kinds.push_back(kind);
  return kinds;
}

std::vector<TCheckFinding> CheckTranslation(std::string_view native, std::string_view translation,
                                            std::string_view languageCode, const TWrittenText* written) {
  TTranslationChecker checker;
  checker.SetNative(native);
  return checker.Check(translation, languageCode, written);
}

std::vector<TCheckFinding> CheckNativeText(std::string_view native, const TWrittenText& written) {
  std::vector<TCheckFinding> findings;
  for (std::string& message : CheckCodePage(native, written.CodePage, written.Bytes))
    findings.push_back({TCheckKind::CodePage, TCheckSeverity::Warning, std::move(message)});
  return findings;
}

// Selecting Language adds nothing to what Check does; a finding of that kind is built here
// instead.
TCheckFinding UnknownLanguageFinding(std::string_view id) {
  return {TCheckKind::Language, TCheckSeverity::Warning,
          "\"" + std::string(id) + "\" is not a language of the project: this text is not written"};
}

// Where each comparison answers at its first line that nothing differs:
// no placeholders on either side, as many accelerators, white space at the
// same ends, the same class of final mark, as many line breaks and no
// blank line in the translation. Most translations are such.
bool TTranslationChecker::Alike(const TCheckedText& a, const TCheckedText& b) {
  const auto none = [](const TPlaceholders& p) { return p.Format.empty() && p.Java.empty(); };
  return none(a.Placeholders) && none(b.Placeholders) && a.AcceleratorMarks == b.AcceleratorMarks &&
         a.BlankEnds.Starts == b.BlankEnds.Starts && a.BlankEnds.Ends == b.BlankEnds.Ends &&
         a.FinalMark.Class == b.FinalMark.Class && a.Lines.Breaks == b.Lines.Breaks && b.Lines.BlankLines.empty();
}

template <typename Add>
void TTranslationChecker::Compare(const TCheckedText& a, const TCheckedText& b, std::string_view languageCode,
                                  Add& add) const {
  const TCheckSelection& on = checks_;
  if (on.Has(TCheckKind::Placeholders))
    add(TCheckKind::Placeholders, TCheckSeverity::Error, CheckPlaceholders(a.Placeholders, b.Placeholders));
  if (on.Has(TCheckKind::Accelerator))
    add(TCheckKind::Accelerator, TCheckSeverity::Warning, CheckAccelerators(a.AcceleratorMarks, b.AcceleratorMarks));
  if (on.Has(TCheckKind::Whitespace))
    add(TCheckKind::Whitespace, TCheckSeverity::Warning, CheckWhitespace(a.BlankEnds, b.BlankEnds));
  if (on.Has(TCheckKind::Punctuation))
    add(TCheckKind::Punctuation, TCheckSeverity::Warning, CheckPunctuation(a.FinalMark, b.FinalMark, languageCode));
  if (on.Has(TCheckKind::Lines)) add(TCheckKind::Lines, TCheckSeverity::Warning, CheckLines(a.Lines, b.Lines));
}

std::vector<TCheckFinding> TTranslationChecker::Check(std::string_view translation, std::string_view languageCode,
                                                      const TWrittenText* written) {
  // Overwrites the reading of the previous translation while native_ stays, so one checker can
  // serve many translations in turn but not two threads at once.
  translation_.Assign(translation);
  const TCheckedText& a = native_;
  const TCheckedText& b = translation_;
  std::vector<TCheckFinding> findings;
  auto add = [&](TCheckKind kind, TCheckSeverity severity, TCheckMessages messages) {
    for (std::string& message : messages) findings.push_back({kind, severity, std::move(message)});
  };
  const TCheckSelection& on = checks_;
  // Alike ignores the selection: a difference that belongs to an unselected check only costs the
  // call of Compare, where Has still holds it back.
  if (!Alike(a, b)) Compare(a, b, languageCode, add);
  // This stands outside Alike because it sets one text against a code page: a pair that agrees in
  // every comparison can still hold a character that the code page lacks.
  if (written && on.Has(TCheckKind::CodePage))
    add(TCheckKind::CodePage, TCheckSeverity::Warning, CheckCodePage(translation, written->CodePage, written->Bytes));
  return findings;
}

const char* CheckName(TCheckKind kind) {
  switch (kind) {
    case TCheckKind::Placeholders: return "placeholders";
    case TCheckKind::Accelerator: return "accelerator";
    case TCheckKind::Whitespace: return "whitespace";
    case TCheckKind::Punctuation: return "punctuation";
    case TCheckKind::Lines: return "lines";
    case TCheckKind::CodePage: return "codepage";
    case TCheckKind::Language: return "language";
  }
  return "unknown";
}

bool CheckKindOfName(std::string_view name, TCheckKind& kind) {
  const std::string text(name);
  // strcasecmp stops at a NUL, so "lines" followed by a NUL and more text would otherwise pass for
  // "lines".
  if (text.empty() || text.find('\0') != std::string::npos) return false;
  for (TCheckKind candidate : kAllKinds)
    if (strcasecmp(text.c_str(), CheckName(candidate)) == 0) {
      kind = candidate;
      return true;
    }
  return false;
}

bool ParseCheckSelection(std::string_view names, TCheckSelection& selection) {
  TCheckSelection read;
  for (;;) {
    const size_t comma = names.find(',');
    TCheckKind kind;
    // With no comma left, substr takes the whole rest, which is the last name. "lines," leaves an
    // empty name after its comma and so fails, as does an empty list.
    if (!CheckKindOfName(names.substr(0, comma), kind)) return false;
    read.Add(kind);
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  selection = read;
  return true;
}

}  // namespace lpj
