/*
 * Stores each distinct byte string once and finds it again through a hash table that holds string
 * numbers, not pointers. Insert and Find both go through SlotOf; Insert then appends the bytes
 * with Store and records the number in the slot. Stored bytes stay put until Clear or destruction,
 * so views remain valid while the set grows.
 */
#include "text/string_set.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace lpj {
namespace {

constexpr size_t kLengthRoom = 10;  // LEB128 of a 64-bit length

size_t PutLength(char* at, size_t length) {
  size_t n = 0;
  do {
    uint8_t byte = length & 0x7F;
    length >>= 7;
    // A length of 300 is written as 0xAC 0x02: the low 7 bits with the high bit set, then the
    // remaining 2.
    if (length) byte |= 0x80;
    at[n++] = static_cast<char>(byte);
  } while (length);
  return n;
}

std::string_view Read(const char* at) {
  size_t length = 0;
  int shift = 0;
  for (;;) {
    const auto byte = static_cast<uint8_t>(*at++);
    length |= size_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) break;
    shift += 7;
  }
  return {at, length};
}

size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

size_t TableSizeFor(size_t count) {
  // The size must be a power of two, because slots are picked with a mask; 100 strings give 256
  // slots.
  size_t size = 16;
  while (size < 2 * count) size *= 2;
  return size;
}

}  // namespace

TStringSet::TStringSet(size_t expected) {
  NewTable(TableSizeFor(expected));
  strings_.reserve(expected);
}

void TStringSet::NewTable(size_t count) { slot_memory_ = TPopulatedMemory(count * sizeof(uint64_t)); }

void TStringSet::Clear() {
  blocks_.clear();
  large_.clear();
  used_ = 0;
  strings_.clear();
  // The table keeps its size, so a refill to the same count does not grow it again.
  std::fill(Slots(), Slots() + SlotCount(), 0);
}

size_t TStringSet::SlotOf(std::string_view bytes, size_t hash) const {
  // A slot whose hash bits differ is passed without reading its string.
  const auto tag = static_cast<uint32_t>(hash);
  const uint64_t* const slots = Slots();
  const size_t mask = SlotCount() - 1;
  // The probe has no other bound: it ends because a table at most half full has an empty slot.
  for (size_t slot = tag & mask;; slot = (slot + 1) & mask) {
    const uint64_t entry = slots[slot];
    if (entry == 0) return slot;
    if (static_cast<uint32_t>(entry >> 32) == tag && Read(strings_[NumberIn(entry)]) == bytes) return slot;
  }
}

std::string_view TStringSet::View(size_t n) const { return Read(strings_[n]); }

size_t TStringSet::Find(std::string_view bytes) const {
  const uint64_t entry = Slots()[SlotOf(bytes, HashOf(bytes))];
  return entry == 0 ? npos : NumberIn(entry);
}

std::pair<size_t, bool> TStringSet::Insert(std::string_view bytes) {
  const size_t hash = HashOf(bytes);
  size_t slot = SlotOf(bytes, hash);
  if (Slots()[slot] != 0) return {NumberIn(Slots()[slot]), false};
  // The slot's hash bits find a string's slot in tables of up to 2^32 slots.
  if (strings_.size() >= (size_t{1} << 31) - 1) throw std::length_error("too many strings in a set");
  // With 16 slots the ninth string triggers growth. The slot found before belongs to the old
  // table, so it is looked up again.
  if (2 * (strings_.size() + 1) > SlotCount()) {
    Grow();
    slot = SlotOf(bytes, hash);
  }
  strings_.push_back(Store(bytes));
  // After the push, size() is the new string's number plus 1, so the entry is nonzero even when
  // the hash bits are all 0.
  Slots()[slot] = (uint64_t{static_cast<uint32_t>(hash)} << 32) | strings_.size();
  return {strings_.size() - 1, true};
}

const char* TStringSet::Store(std::string_view bytes) {
  const size_t size = bytes.size() + kLengthRoom;
  char* at;
  if (size > kBlockSize / 4) {
    large_.push_back(std::make_unique_for_overwrite<char[]>(size));
    at = large_.back().get();
  } else {
    // Room is checked for the longest possible prefix, but used_ advances only by the bytes
    // written.
    if (blocks_.empty() || size > kBlockSize - used_) {
      blocks_.emplace_back(kBlockSize);
      used_ = 0;
    }
    at = blocks_.back().Data() + used_;
  }
  const size_t prefix = PutLength(at, bytes.size());
  if (!bytes.empty()) std::memcpy(at + prefix, bytes.data(), bytes.size());
  if (size <= kBlockSize / 4) used_ += prefix + bytes.size();
  return at;
}

void TStringSet::Grow() {
  // Each string's slot follows from the hash bits kept with it.
  const TPopulatedMemory old = std::move(slot_memory_);
  const auto* const oldSlots = reinterpret_cast<const uint64_t*>(old.Data());
  const size_t oldCount = old.Size() / sizeof(uint64_t);
  NewTable(2 * oldCount);
  uint64_t* const slots = Slots();
  const size_t mask = SlotCount() - 1;
  for (size_t n = 0; n < oldCount; ++n) {
    const uint64_t entry = oldSlots[n];
    if (entry == 0) continue;
    // These are the same low hash bits SlotOf starts from. The entries are all distinct, so the
    // first empty slot will do without comparing strings.
    size_t slot = (entry >> 32) & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = entry;
  }
}

}  // namespace lpj
