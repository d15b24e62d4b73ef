// One conversion of a localization project (.lpj) into a dictionary (.qdx).
#pragma once

#include <cstdint>
#include <string>

#include "check/check.h"
#include "engine/progress.h"
#include "engine/result.h"
#include "qdx/format.h"

namespace lpj {

// What to convert, and how.
struct TConversionRequest {
  std::string ProjectFile;
  std::string DrcFile;        // may be empty
  TCharacterSet CharacterSet = csUnicode;
  bool ContextSensitive = true;
  bool Preprocess = false;    // join memo lines
  std::string OutputFile;     // empty: OutputFileName(ProjectFile)
  bool Check = false;         // check the written translations (result's Findings)
  TCheckSelection Checks = TCheckSelection::All();  // which checks run
  // A translation with a placeholder error is written empty; its finding is
  // a warning "dropped: <message>".
  bool DropBroken = false;
};

// Converts the project. `progress` may be null. The result says whether the
// dictionary was posted; a cancelled run posts nothing, and an existing
// dictionary stays as it was. Errors are thrown; nothing is posted then
// either. When `progress` is given, SetFinished(true) is the last call made
// on it, unless a cancel was requested before the start.
TConversionResult Convert(const TConversionRequest& request, TConversionProgress* progress);

// The same for a dictionary next to the project with the extension ".qdx"
// (OutputFileName): true when it was posted, false when the run was
// cancelled.
bool ConvertProject(const std::string& projectFile, const std::string& drcFile, uint8_t characterSet,
                    bool contextSensitive, bool preprocess, TConversionProgress* progress);

// The dictionary's path for a project path: the extension of the file-name
// part replaced by ".qdx", or ".qdx" appended when it has none.
std::string OutputFileName(const std::string& projectFile);

}  // namespace lpj
