// The version texts of a program file, read from the version block that
// every one of our executables carries (see version_block.cpp.in).
#pragma once

#include <string>

namespace lpj {

struct TLxExeVersionInfo {
  std::u16string Version;       // "major.minor.release.build"
  std::u16string ShortVersion;  // "major.minor.release"
  std::u16string Copyright;     // LegalCopyright
  std::u16string ProductName;
  std::u16string Comments;
};

// Reads the version block of the named executable; an empty name means the
// running program. A file that cannot be read or holds no block gives empty
// fields; so does a block without the entry a field comes from.
TLxExeVersionInfo ReadExeVersionInfo(const std::string& fileName = {});

}  // namespace lpj
