// The bytes of a project file in memory that pugixml can take over and
// parse in place, and reading a file into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lpj {

// Memory that pugixml can take over (allocated with its allocation function).
class TPugiBuffer {
 public:
  // Uninitialised memory for `size` bytes.
  explicit TPugiBuffer(size_t size);
  TPugiBuffer(TPugiBuffer&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; }
  TPugiBuffer& operator=(TPugiBuffer&&) = delete;
  ~TPugiBuffer();
  static TPugiBuffer CopyOf(std::string_view bytes);

  char* Data() { return data_; }
  size_t Size() const { return size_; }
  std::string_view View() const { return {data_, size_}; }
  void Shrink(size_t size) { size_ = size; }
  // Hands the memory over; the caller frees it with pugixml's function.
  char* Release() {
    char* data = data_;
    data_ = nullptr;
    return data;
  }

 private:
  char* data_;
  size_t size_;
};

// The whole file, read straight into a buffer of its size. Raises an error
// naming the file when it cannot be opened or read.
TPugiBuffer ReadProjectFile(const std::string& fileName);

}  // namespace lpj
