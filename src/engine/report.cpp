/*
 * Tallies a conversion's findings in one pass, counting whatever is not an error as a warning.
 */
#include "engine/report.h"

#include "check/check.h"

namespace lpj {

TFindingCounts CountFindings(const TConversionResult& result) {
  TFindingCounts counts;
  for (const TFinding& finding : result.Findings)
    ++(finding.Severity == TCheckSeverity::Error ? counts.Errors : counts.Warnings);
  return counts;
}

}  // namespace lpj
