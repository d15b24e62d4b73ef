// What every report of a run shows: the conversion's result and how the
// run judged its findings. The JSON, SARIF and HTML reports and the desktop
// program's "Save Report..." all start from one of these.
#pragma once

#include <string>
#include <vector>

#include "check/check.h"
#include "engine/result.h"

namespace lpj {

struct TReportInput {
  std::string ProjectFile;  // as the user named it
  const TConversionResult* Result = nullptr;
  // The checks that ran, in the order of TCheckKind (empty without -check).
  std::vector<TCheckKind> ChecksRun;
  // With a baseline: per finding of Result->Findings, whether the baseline
  // knew it. Empty without a baseline.
  bool HasBaseline = false;
  std::vector<bool> Known;
  // The least share (0-100) each language must reach; -1 for none.
  int MinTranslated = -1;

  bool IsKnown(size_t finding) const { return HasBaseline && finding < Known.size() && Known[finding]; }
  // Whether the language's share (TranslatedPercent) is below MinTranslated.
  bool BelowMinimum(const TLanguageResult& language) const;
};

}  // namespace lpj
