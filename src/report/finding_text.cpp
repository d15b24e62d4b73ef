/*
 * Formats findings and run totals as one-line texts. Row, language and message go through
 * EscapeForLine in the finding texts, while FindingLine puts the project in as it was given.
 */
#include "report/finding_text.h"

#include "text/line_escape.h"

namespace lpj {

std::string FindingText(const TFinding& f) {
  return EscapeForLine(f.Row) + " [" + EscapeForLine(f.Language) + "]: " + EscapeForLine(f.Message);
}

std::string FindingLogText(const TFinding& f) {
  return EscapeForLine(f.Row) + " [" + EscapeForLine(f.Language) + "] line " + std::to_string(f.Line) + ": " +
         EscapeForLine(f.Message);
}

std::string FindingLine(const std::string& project, const TFinding& f) {
  return project + ":" + std::to_string(f.Line) + ":" + std::to_string(f.Column) +
         (f.Severity == TCheckSeverity::Error ? ": error: " : ": warning: ") + FindingText(f);
}

std::string SummaryLine(const TFindingSummary& s) {
  std::string line = "lpj2qdxbuild: checked " + std::to_string(s.Checked) + " translations: " +
                     std::to_string(s.Errors) + " errors, " + std::to_string(s.Warnings) + " warnings";
  if (s.HasBaseline) line += " (" + std::to_string(s.Known) + " known from the baseline)";
  return line;
}

// Rounds down, so 199 of 200 gives 99, and an empty set counts as 100. Multiplying as long long
// keeps a large count times 100 from overflowing int.
int TranslatedPercent(int translated, int rows) {
  return rows > 0 ? static_cast<int>(static_cast<long long>(translated) * 100 / rows) : 100;
}

std::string TranslatedShare(int translated, int rows, std::string_view words) {
  std::string share = std::to_string(translated) + " of " + std::to_string(rows);
  share += words;
  // Without rows the share ends after the words, so the 100 of an empty set is not shown.
  if (rows > 0) share += " (" + std::to_string(TranslatedPercent(translated, rows)) + "%)";
  return share;
}

}  // namespace lpj
