// What the checks found, counted by severity.
#pragma once

#include <string>

#include "engine/result.h"

namespace lpj {

// The errors and warnings among the findings.
struct TFindingCounts {
  int Errors = 0;
  int Warnings = 0;
};
TFindingCounts CountFindings(const TConversionResult& result);

}  // namespace lpj
