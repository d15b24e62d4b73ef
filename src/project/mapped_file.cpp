/*
 * Maps a whole regular file on construction and unmaps it on destruction; a failure leaves the
 * object empty without raising an error.
 */
#include "project/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lpj {

TMappedFile::TMappedFile(const std::string& fileName) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status {};
  // mmap rejects a zero length, so an empty file stays unmapped too.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    void* data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      data_ = data;
      size_ = static_cast<size_t>(status.st_size);
      ::madvise(data_, size_, MADV_SEQUENTIAL);
    }
  }
  ::close(fd);
}

TMappedFile::~TMappedFile() {
  // The mapping outlives its descriptor, which the constructor already closed.
  if (data_) ::munmap(data_, size_);
}

}  // namespace lpj
