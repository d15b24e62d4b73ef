#include "project/parse_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include <pugixml.hpp>

namespace lpj {
namespace {

// A buffer that is filled once from end to end is mapped before the fill:
// with huge pages where the system offers them on request (a page fault per
// 2 MiB instead of per 4 KiB, which is most of the cost of reading a big
// project on machines where faults are slow), and in one call rather than a
// fault per page. Only whole pages inside the buffer are touched; where the
// system declines, nothing changes. The pages are populated a few MiB per
// call: a call holds the process's memory map, and another thread that maps
// memory meanwhile (the desktop program's window) would wait for all of it.
void PreparePages(char* data, size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  uintptr_t start = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHuge - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  uintptr_t first = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  uintptr_t last = (reinterpret_cast<uintptr_t>(data) + size) & ~(page - 1);
  constexpr uintptr_t kStep = uintptr_t{4} << 20;
  for (uintptr_t from = first; from < last; from += kStep)
    ::madvise(reinterpret_cast<void*>(from), std::min(kStep, last - from), MADV_POPULATE_WRITE);
#endif
  (void)data;
  (void)size;
}

}  // namespace

TPugiBuffer::TPugiBuffer(size_t size) : size_(size) {
  data_ = static_cast<char*>(pugi::get_memory_allocation_function()(size ? size : 1));
  if (!data_) throw std::bad_alloc();
  PreparePages(data_, size);
}

TPugiBuffer::~TPugiBuffer() {
  if (data_) pugi::get_memory_deallocation_function()(data_);
}

TPugiBuffer TPugiBuffer::CopyOf(std::string_view bytes) {
  TPugiBuffer buffer(bytes.size());
  if (!bytes.empty()) std::memcpy(buffer.data_, bytes.data(), bytes.size());
  return buffer;
}

// The whole file, read straight into a buffer of its size.
TPugiBuffer ReadProjectFile(const std::string& fileName) {
  int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("Could not open the project file '" + fileName + "': " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  auto readFailure = [&fileName] {
    return std::runtime_error("Could not read the project file '" + fileName + "': " + std::strerror(errno));
  };
  struct stat info{};
  if (::fstat(fd, &info) != 0) throw readFailure();
  // A file that reports no size (a pipe, a /proc file) is read in pieces.
  std::string rest;
  TPugiBuffer buffer(info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0);
  size_t used = 0;
  for (;;) {
    char chunk[65536];
    bool intoBuffer = used < buffer.Size();
    char* to = intoBuffer ? buffer.Data() + used : chunk;
    size_t room = intoBuffer ? buffer.Size() - used : sizeof chunk;
    ssize_t n = ::read(fd, to, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw readFailure();
    }
    if (n == 0) break;
    if (intoBuffer)
      used += static_cast<size_t>(n);
    else
      rest.append(chunk, static_cast<size_t>(n));
  }
  buffer.Shrink(used);
  if (rest.empty()) return buffer;
  std::string all(buffer.View());
  all += rest;
  return TPugiBuffer::CopyOf(all);
}

}  // namespace lpj
