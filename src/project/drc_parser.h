// TDRCParser: the resource-string ids of a DRC file.
//
// A DRC file holds one line "#define Unit_Name id" per resource string. The
// parser keeps the key "Unit.Name" (the first "_" of the name made ".") with
// its id text, and finds keys without regard to letter case (full Unicode
// case folding; keys are read as UTF-8 when they are valid UTF-8, else in the
// ANSI code page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/string_set.h"

namespace lpj {

class TDRCParser {
 public:
  struct Entry {
    std::string Key;  // unit name, ".", string name
    std::string Id;   // the id text as written in the file
  };

  // Stores the file name; reads nothing.
  explicit TDRCParser(std::string fileName);

  // Empties the list, then reads FileName. Throws std::runtime_error naming
  // the file when it cannot be read.
  void Parse();
  void Clear();

  // Looks up unitName "." stringName. When found, sets id and returns true;
  // else returns false and leaves id as it was. A key defined more than once
  // yields the id of its first definition.
  bool FindId(std::string_view unitName, std::string_view stringName, std::string& id) const;

  const std::string& FileName() const { return FileName_; }
  // Every definition read, in file order (repeated keys included).
  const std::vector<Entry>& Entries() const { return Entries_; }

 private:
  void ParseLine(std::string_view line);

  std::string FileName_;
  std::vector<Entry> Entries_;
  // The distinct keys, case-folded as UTF-8, and the first entry of each.
  TStringSet Index_;
  std::vector<uint32_t> First_;
};

}  // namespace lpj
