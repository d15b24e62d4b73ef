// The files of one run, checked together before anything is written: no
// output may land on an input or on another output, and every output's
// folder must exist.
#pragma once

#include <string>
#include <vector>

#include "engine/convert.h"

namespace lpj {

// One file of a run and what it is to the run ("project file", "report").
struct TRunFile {
  std::string Path;  // empty: not part of this run
  std::string Role;
};

// Raises an error naming both files when an output is an input or another
// output (compared as files: through symbolic and hard links and "..", and
// by where it would be created when it does not exist yet), and one naming
// the folder when an output's folder does not exist or an output is a folder.
void CheckRunFiles(const std::vector<TRunFile>& inputs, const std::vector<TRunFile>& outputs);

// The same for a conversion: the project, DRC file and `baseline` (may be
// empty) in, the dictionary and `reports` out.
void CheckRunFiles(const TConversionRequest& request, const std::vector<std::string>& reports = {},
                   const std::string& baseline = {});

}  // namespace lpj
