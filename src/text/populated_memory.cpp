#include "text/populated_memory.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace lpj {

namespace {

// Under AddressSanitizer the memory comes from the heap, so that a write
// past its end is reported, as it would not be in a mapping of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFromHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFromHeap = true;
#else
constexpr bool kFromHeap = false;
#endif
#else
constexpr bool kFromHeap = false;
#endif

void Free(char* data, size_t size) {
  if (!data) return;
  if (kFromHeap)
    delete[] data;
  else
    ::munmap(data, size);
}

}  // namespace

TPopulatedMemory::TPopulatedMemory(size_t size) {
  if (size == 0) return;
  if (kFromHeap) {
    data_ = new char[size]();  // zeroed, as fresh pages are
  } else {
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(at);
  }
  size_ = size;
}

TPopulatedMemory::~TPopulatedMemory() { Free(data_, size_); }

TPopulatedMemory::TPopulatedMemory(TPopulatedMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TPopulatedMemory& TPopulatedMemory::operator=(TPopulatedMemory&& other) noexcept {
  if (this != &other) {
    Free(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace lpj
