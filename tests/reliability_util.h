// What the reliability tests share: the memory a run may take and what
// "nothing was lost" means after a run.
#pragma once

#include <string>
#include <vector>

#include "test_util.h"

namespace lpj::test {

// The peak memory a single conversion of the bad-input tests may take:
// generous, but far below what an unbounded expansion would need.
constexpr long kMaxRssKb = (kSanitized ? 3L : 1L) * 1024 * 1024;

// Temporary files of the writer: "dic..." in the temporary folder, ".dic..."
// beside the target.
inline std::vector<std::string> TempFilesIn(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : ListDir(dir))
    if (name.rfind("dic", 0) == 0 || name.rfind(".dic", 0) == 0) found.push_back(name);
  return found;
}

}  // namespace lpj::test
