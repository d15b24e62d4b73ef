// The texts every front end and report writes for a run's findings and
// statistics, in one place.
#pragma once

#include <string>
#include <string_view>

#include "engine/result.h"
#include "text/line_escape.h"

namespace lpj {

// "<row> [<code>]: <message>", the project's texts escaped so that the
// text stays on one line (EscapeForLine).
std::string FindingText(const TFinding& finding);
// FindingText(finding) appended to `out`, its texts written as `escapes`
// says (kLineInJson: the inside of the text's JSON string).
void AppendFindingText(std::string& out, const TFinding& finding, const TLineEscapes& escapes = {});

// "<row> [<code>] line <line>: <message>", escaped the same way: a finding
// in the desktop program's log.
std::string FindingLogText(const TFinding& finding);

// "<project>:<line>:<column>: error: <row> [<code>]: <message>" (or
// "warning:"), without a line end.
std::string FindingLine(const std::string& project, const TFinding& finding);

// How a run judged its findings: those a baseline knew count toward
// neither figure.
struct TFindingSummary {
  int Checked = 0;   // translations checked
  int Errors = 0;    // new errors, and languages below the minimum share
  int Warnings = 0;  // new warnings
  int Known = 0;     // findings the baseline knew
  bool HasBaseline = false;
};

// "lpj2qdxbuild: checked <N> translations: <E> errors, <W> warnings", and
// " (<K> known from the baseline)" with a baseline.
std::string SummaryLine(const TFindingSummary& summary);

// 100 T / R rounded down; 100 when R is 0 (no row is missing).
int TranslatedPercent(int translated, int rows);

// "<T> of <R>", then `words` (" rows translated" in the console's lines),
// then " (<P>%)" unless R is 0.
std::string TranslatedShare(int translated, int rows, std::string_view words = {});

}  // namespace lpj
