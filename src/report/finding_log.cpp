/*
 * Logs a run's findings in result order, errors as Warning events too, and closes with an Info
 * event of totals that is written even when nothing was found.
 */
#include "report/finding_log.h"

#include "engine/report.h"
#include "log/events.h"
#include "report/finding_text.h"

namespace lpj {

void LogFindings(const TConversionResult& result) {
  for (const TFinding& f : result.Findings) LogEvent(TLxEventKind::Warning, FindingLogText(f));
  TFindingCounts counts = CountFindings(result);
  LogEvent(TLxEventKind::Info, "Checked " + std::to_string(result.CheckedTranslations) + " translations: " +
                                   std::to_string(counts.Errors) + " errors, " + std::to_string(counts.Warnings) +
                                   " warnings");
}

}  // namespace lpj
