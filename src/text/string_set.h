// A set of byte strings, each numbered in the order it was added: a few
// bytes per string beyond the string itself, where a node-based set of
// strings takes about fifty.
//
// Layout: each string is written once into 64 KiB blocks (one of its own
// when longer than a quarter block) as its length in LEB128 (7 bits a byte,
// low bits first, the high bit set on all but the last byte) followed by
// its bytes. `strings_[n]` points at string n's length. The table is open
// addressing with linear probing over a power-of-two number of 64-bit
// slots, at most half full: each 0 (empty) or the low 32 bits of the
// string's hash, then its number + 1 in the low 32 bits of the slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "text/populated_memory.h"

namespace lpj {

class TStringSet {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // Room for `expected` strings before the table grows.
  explicit TStringSet(size_t expected = 0);

  // The number of `bytes` in the set, and whether it was added now.
  std::pair<size_t, bool> Insert(std::string_view bytes);
  // The number of `bytes`, or npos.
  size_t Find(std::string_view bytes) const;
  // String `n` as it was added.
  std::string_view View(size_t n) const;
  size_t Size() const { return strings_.size(); }
  void Clear();

  static constexpr size_t kBlockSize = size_t{1} << 16;

 private:
  // The slot that holds `bytes` or the empty slot where it belongs.
  size_t SlotOf(std::string_view bytes, size_t hash) const;
  const char* Store(std::string_view bytes);
  void Grow();
  static size_t NumberIn(uint64_t entry) { return static_cast<uint32_t>(entry) - 1; }

  std::vector<TPopulatedMemory> blocks_;         // the last one is being filled
  size_t used_ = 0;                              // bytes taken of the last block
  std::vector<std::unique_ptr<char[]>> large_;   // one long string each
  std::vector<const char*> strings_;
  // The table, in pages that come zeroed and in place (a large table's pages
  // faulted in one by one, or zeroed by hand, would cost more).
  TPopulatedMemory slot_memory_;
  void NewTable(size_t count);
  uint64_t* Slots() const { return reinterpret_cast<uint64_t*>(slot_memory_.Data()); }
  size_t SlotCount() const { return slot_memory_.Size() / sizeof(uint64_t); }
};

}  // namespace lpj
