#include "check/check.h"

#include "check/code_points.h"
#include "check/rules.h"

namespace lpj {

TCheckedNative::TCheckedNative(std::string_view utf8) : code_points_(DecodeCodePoints(utf8)) {}

std::vector<TCheckFinding> CheckTranslation(std::string_view native, std::string_view translation,
                                            std::string_view languageCode) {
  return CheckTranslation(TCheckedNative(native), translation, languageCode);
}

std::vector<TCheckFinding> CheckTranslation(const TCheckedNative& native, std::string_view translation,
                                            std::string_view languageCode) {
  const std::u32string& a = native.CodePoints();
  const std::u32string b = DecodeCodePoints(translation);
  std::vector<TCheckFinding> findings;
  auto add = [&](TCheckKind kind, TCheckSeverity severity, TCheckMessages messages) {
    for (std::string& message : messages) findings.push_back({kind, severity, std::move(message)});
  };
  add(TCheckKind::Placeholders, TCheckSeverity::Error, CheckPlaceholders(a, b));
  add(TCheckKind::Accelerator, TCheckSeverity::Warning, CheckAccelerators(a, b));
  add(TCheckKind::Whitespace, TCheckSeverity::Warning, CheckWhitespace(a, b));
  add(TCheckKind::Punctuation, TCheckSeverity::Warning, CheckPunctuation(a, b, languageCode));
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
