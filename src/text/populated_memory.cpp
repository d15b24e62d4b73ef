#include "text/populated_memory.h"

#include <sys/mman.h>

#include <new>
#include <utility>

namespace lpj {

TPopulatedMemory::TPopulatedMemory(size_t size) {
  if (size == 0) return;
  void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(at);
  size_ = size;
}

TPopulatedMemory::~TPopulatedMemory() {
  if (data_) ::munmap(data_, size_);
}

TPopulatedMemory::TPopulatedMemory(TPopulatedMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TPopulatedMemory& TPopulatedMemory::operator=(TPopulatedMemory&& other) noexcept {
  if (this != &other) {
    if (data_) ::munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace lpj
