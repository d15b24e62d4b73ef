// A file's bytes mapped read-only into memory: read again without a copy.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lpj {

class TMappedFile {
 public:
  // Maps `fileName` when it is a regular file; anything else (a pipe, a
  // file that is gone) gives no bytes. Never blocks on a named pipe.
  explicit TMappedFile(const std::string& fileName);
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;
  ~TMappedFile();

  bool Mapped() const { return data_ != nullptr; }
  std::string_view View() const { return {static_cast<const char*>(data_), size_}; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace lpj
