/*
 * Builds the one-line texts for findings, the run's summary and the translated share. FindingText
 * and FindingLine both end in AppendFindingText, so a change to a finding's form there reaches
 * both, while FindingLogText spells out its own. No function keeps state between calls.
 */
#include "report/finding_text.h"

#include "text/append_number.h"

namespace lpj {

std::string FindingText(const TFinding& f) {
  std::string text;
  // The 5 is the length of " [" and "]: " together; escapes can make the text longer, and the
  // string then grows.
  text.reserve(f.Row.size() + f.Language.size() + f.Message.size() + 5);
  AppendFindingText(text, f);
  return text;
}

void AppendFindingText(std::string& out, const TFinding& f, const TLineEscapes& escapes) {
  // The brackets and the colon need no escape in any form.
  AppendEscapedForLine(out, f.Row, escapes);
  out += " [";
  AppendEscapedForLine(out, f.Language, escapes);
  out += "]: ";
  AppendEscapedForLine(out, f.Message, escapes);
}

std::string FindingLogText(const TFinding& f) {
  std::string text;
  AppendEscapedForLine(text, f.Row);
  text += " [";
  AppendEscapedForLine(text, f.Language);
  text += "] line ";
  AppendNumber(text, f.Line);
  text += ": ";
  AppendEscapedForLine(text, f.Message);
  return text;
}

std::string FindingLine(const std::string& project, const TFinding& f) {
  std::string line;
  // The fixed parts take at most 18 characters (two colons, ": warning: " and the 5 of
  // AppendFindingText), leaving 22 of the 40 for the two numbers.
  line.reserve(project.size() + f.Row.size() + f.Language.size() + f.Message.size() + 40);
  line += project;
  line += ':';
  AppendNumber(line, f.Line);
  line += ':';
  AppendNumber(line, f.Column);
  line += f.Severity == TCheckSeverity::Error ? ": error: " : ": warning: ";
  AppendFindingText(line, f);
  return line;
}

std::string SummaryLine(const TFindingSummary& s) {
  std::string line = "lpj2qdxbuild: checked " + std::to_string(s.Checked) + " translations: " +
                     std::to_string(s.Errors) + " errors, " + std::to_string(s.Warnings) + " warnings";
  if (s.HasBaseline) line += " (" + std::to_string(s.Known) + " known from the baseline)";
  return line;
}

int TranslatedPercent(int translated, int rows) {
  // Widened before multiplying, since 30,000,000 * 100 overflows a 32-bit int. The division drops
  // the fraction: 199 of 200 gives 99.
  return rows > 0 ? static_cast<int>(static_cast<long long>(translated) * 100 / rows) : 100;
}

std::string TranslatedShare(int translated, int rows, std::string_view words) {
  std::string share = std::to_string(translated) + " of " + std::to_string(rows);
  share += words;
  if (rows > 0) share += " (" + std::to_string(TranslatedPercent(translated, rows)) + "%)";
  return share;
}

}  // namespace lpj
