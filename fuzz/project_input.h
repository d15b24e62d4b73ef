// A project input of the fuzz targets that convert: the options byte in
// front (fuzz/targets.h, FuzzProject) read, and the project's bytes with the
// XML declaration it asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qdx/format.h"

namespace lpj::fuzz {

struct TProjectInput {
  TCharacterSet CharacterSet = csUnicode;
  bool ContextSensitive = false;
  bool Preprocess = false;
  bool Drc = false;  // resource-string ids from DrcText()
  std::string Bytes;  // the project file
};

// `size` is at least 1.
TProjectInput ReadProjectInput(const uint8_t* data, size_t size);

// The DRC file of the inputs that ask for one: ids for the resource strings
// of the seed projects (and of any project that names these units).
const std::string& DrcText();

}  // namespace lpj::fuzz
