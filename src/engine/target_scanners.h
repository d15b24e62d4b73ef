// The targets whose rows a conversion writes, told by their "scanner"
// attribute (compared ignoring letter case).
#pragma once

#include <strings.h>

#include <string>

namespace lpj {

enum class TTargetKind {
  Skipped,     // rows of no scanner of ours
  Plain,       // rows written as they are
  Preprocess,  // memo lines joined first, when pre-processing is asked for
};

inline TTargetKind TargetKindOf(const std::string& scanner) {
  if (strcasecmp(scanner.c_str(), "{B0885211-D5E5-4932-8222-A80BD737E4B6}") == 0) return TTargetKind::Preprocess;
  if (strcasecmp(scanner.c_str(), "{24B4F2FC-A33F-46E2-A77A-39062298923A}") == 0) return TTargetKind::Plain;
  return TTargetKind::Skipped;
}

}  // namespace lpj
