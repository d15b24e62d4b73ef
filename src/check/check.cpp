#include "check/check.h"

#include "check/rules.h"

namespace lpj {

std::vector<TCheckFinding> CheckTranslation(std::string_view native, std::string_view translation,
                                            std::string_view languageCode) {
  TTranslationChecker checker;
  checker.SetNative(native);
  return checker.Check(translation, languageCode);
}

std::vector<TCheckFinding> TTranslationChecker::Check(std::string_view translation, std::string_view languageCode) {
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
  return findings;
}

const char* CheckName(TCheckKind kind) {
  switch (kind) {
    case TCheckKind::Placeholders: return "placeholders";
    case TCheckKind::Accelerator: return "accelerator";
    case TCheckKind::Whitespace: return "whitespace";
    case TCheckKind::Punctuation: return "punctuation";
  }
  return "unknown";
}

}  // namespace lpj
