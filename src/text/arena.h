// Memory handed out in pieces from blocks of populated memory and given
// back all at once: for many small buffers that live and die together,
// kept apart from the heap where a conversion's short-lived strings come
// and go (held among them, they would scatter its free memory and slow
// every allocation after them).
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "text/populated_memory.h"

namespace lpj {

class TArena {
 public:
  static constexpr size_t kBlockSize = size_t{256} << 10;

  // `size` bytes aligned to `alignment` (a power of two, at most that of
  // std::max_align_t); valid until Clear or the arena's end.
  char* Allocate(size_t size, size_t alignment = alignof(std::max_align_t));
  // Copies of `count` objects, which must be trivially copyable.
  template <typename T>
  T* Copy(const T* from, size_t count);
  void Clear();

 private:
  std::vector<TPopulatedMemory> blocks_;  // the last one is being filled
  size_t used_ = 0;                       // bytes taken of the last block
  std::vector<TPopulatedMemory> large_;   // one piece of more than a quarter block each
};

template <typename T>
T* TArena::Copy(const T* from, size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (count == 0) return nullptr;
  T* to = reinterpret_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
  std::memcpy(static_cast<void*>(to), from, count * sizeof(T));
  return to;
}

}  // namespace lpj
