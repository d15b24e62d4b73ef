#include "check/check.h"

#include "check/rules.h"

namespace lpj {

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

TCheckFinding UnknownLanguageFinding(std::string_view id) {
  return {TCheckKind::Language, TCheckSeverity::Warning,
          "\"" + std::string(id) + "\" is not a language of the project: this text is not written"};
}

std::vector<TCheckFinding> TTranslationChecker::Check(std::string_view translation, std::string_view languageCode,
                                                      const TWrittenText* written) {
  translation_.Assign(translation);
  const TCheckedText& a = native_;
  const TCheckedText& b = translation_;
  std::vector<TCheckFinding> findings;
  auto add = [&](TCheckKind kind, TCheckSeverity severity, TCheckMessages messages) {
    for (std::string& message : messages) findings.push_back({kind, severity, std::move(message)});
  };
  add(TCheckKind::Placeholders, TCheckSeverity::Error, CheckPlaceholders(a.Placeholders, b.Placeholders));
  add(TCheckKind::Accelerator, TCheckSeverity::Warning, CheckAccelerators(a.AcceleratorMarks, b.AcceleratorMarks));
  add(TCheckKind::Whitespace, TCheckSeverity::Warning, CheckWhitespace(a.BlankEnds, b.BlankEnds));
  add(TCheckKind::Punctuation, TCheckSeverity::Warning, CheckPunctuation(a.FinalMark, b.FinalMark, languageCode));
  add(TCheckKind::Lines, TCheckSeverity::Warning, CheckLines(a.Lines, b.Lines));
  if (written) add(TCheckKind::CodePage, TCheckSeverity::Warning, CheckCodePage(translation, written->CodePage, written->Bytes));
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

}  // namespace lpj
