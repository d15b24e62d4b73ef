// The keys of the rows written so far, to skip a row whose key was written
// before. Keys are case-folded and held as UTF-8 in large shared blocks:
// about half the memory of a set of UTF-16 strings, which matters next to a
// document of the project's size.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lpj {

class TWrittenKeys {
 public:
  explicit TWrittenKeys(size_t expected) { keys_.reserve(expected); }

  // Adds the key; false when it was there already.
  bool Insert(std::u16string_view foldedKey);
  size_t Count() const { return keys_.size(); }

  // Keys are packed into blocks of this size; a key longer than a quarter
  // block is stored on its own. A text of the format holds 65535 UTF-16
  // units, and its key three UTF-8 bytes for each: much more than a block.
  static constexpr size_t kBlockSize = size_t{1} << 16;

 private:
  // A copy of `bytes` that lives as long as the set.
  std::string_view Store(std::string_view bytes);

  std::vector<std::unique_ptr<char[]>> blocks_;  // the last one is being filled
  size_t used_ = 0;                              // bytes taken of the last block; never over kBlockSize
  std::vector<std::unique_ptr<char[]>> large_;   // one long key each
  std::unordered_set<std::string_view> keys_;
  std::string utf8_;                             // the key being looked up
};

}  // namespace lpj
