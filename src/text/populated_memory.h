// Memory whose pages are all in place from the start: anonymous pages
// mapped with MAP_POPULATE in one call, where pages touched one by one
// would each cost a fault (dearer than the zeroing, on virtual machines).
// For buffers of many kilobytes that are written soon after. Every byte is
// zero at the start. (Under AddressSanitizer they come from the heap, so
// that an overrun is caught.)
#pragma once

#include <cstddef>

namespace lpj {

class TPopulatedMemory {
 public:
  TPopulatedMemory() = default;
  // Raises std::bad_alloc when the memory cannot be had.
  explicit TPopulatedMemory(size_t size);
  ~TPopulatedMemory();
  TPopulatedMemory(TPopulatedMemory&& other) noexcept;
  TPopulatedMemory& operator=(TPopulatedMemory&& other) noexcept;
  TPopulatedMemory(const TPopulatedMemory&) = delete;
  TPopulatedMemory& operator=(const TPopulatedMemory&) = delete;

  char* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace lpj
