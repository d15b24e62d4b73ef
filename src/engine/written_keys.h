// The keys of the rows written so far, to skip a row whose key was written
// before. Keys are case-folded and held as UTF-8 in a TStringSet: about a
// third of the memory of a set of UTF-16 strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/string_set.h"

namespace lpj {

class TWrittenKeys {
 public:
  explicit TWrittenKeys(size_t expected) : keys_(expected) {}

  // Adds the key; false when it was there already.
  bool Insert(std::u16string_view foldedKey);
  size_t Count() const { return keys_.Size(); }

  // Keys are packed into blocks of this size; a key longer than a quarter
  // block is stored on its own. A text of the format holds 65535 UTF-16
  // units, and its key three UTF-8 bytes for each: much more than a block.
  static constexpr size_t kBlockSize = TStringSet::kBlockSize;

 private:
  TStringSet keys_;
  std::string utf8_;  // the key being looked up
};

}  // namespace lpj
