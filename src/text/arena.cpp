/*
 * Small requests advance an offset in the last block; larger ones get memory of their own and
 * leave that block as it is.
 */
#include "text/arena.h"

namespace lpj {

char* TArena::Allocate(size_t size, size_t alignment) {
  if (size > kBlockSize / 4) return large_.emplace_back(size).Data();  // aligned as new or a mapping is
  // Rounds up to the alignment: 13 becomes 16 for 8.
  size_t at = (used_ + alignment - 1) & ~(alignment - 1);
  if (blocks_.empty() || at + size > kBlockSize) {
    blocks_.emplace_back(kBlockSize);
    at = 0;
  }
  used_ = at + size;
  return blocks_.back().Data() + at;
}

void TArena::Clear() {
  blocks_.clear();
  large_.clear();
  used_ = 0;
}

}  // namespace lpj
