// One conversion of a localization project (.lpj) into a dictionary (.qdx).
#pragma once

#include <cstdint>
#include <string>

#include "engine/progress.h"

namespace lpj {

// How texts are stored in the dictionary (the header's Encoding).
enum TCharacterSet : uint8_t { csUnicode = 0, csCodePage = 1, csUtf8 = 2 };

// Converts `projectFile` into a dictionary next to it with the extension
// ".qdx" (OutputFileName). `drcFile` may be empty. `progress` may be null.
// Returns true when the dictionary was posted, false when the run was
// cancelled (then nothing is posted and an existing dictionary stays as it
// was). Errors are thrown; nothing is posted then either. When `progress`
// is given, SetFinished(true) is the last call made on it, unless a cancel
// was requested before the start.
bool ConvertProject(const std::string& projectFile, const std::string& drcFile, uint8_t characterSet,
                    bool contextSensitive, bool preprocess, TConversionProgress* progress);

// The dictionary's path for a project path: the extension of the file-name
// part replaced by ".qdx", or ".qdx" appended when it has none.
std::string OutputFileName(const std::string& projectFile);

}  // namespace lpj
