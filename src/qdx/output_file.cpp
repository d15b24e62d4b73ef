/*
 * Writes a temporary file through a 64 KiB buffer that lets a caller seek back and patch earlier
 * bytes. buffer_ holds the bytes that belong at buffer_start_ in the file, and position_ stays
 * within them or at their end. Finish comes last: it writes what is still buffered, which
 * destruction without it drops.
 */
#include "qdx/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "qdx/temp_files.h"

namespace lpj {
namespace {
constexpr size_t kBufferSize = 1 << 16;
}

std::string TempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

unsigned CurrentUmask() {
  // Reading the mask here leaves it unchanged; umask() reports it only by setting a new one, for
  // every thread.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

TOutputFile::TOutputFile(const std::string& dir, const std::string& prefix) {
  std::string pattern = dir;
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  pattern += prefix + "XXXXXX";
  fd_ = MakeRegisteredTempFile(pattern, O_CLOEXEC, registration_);
  if (fd_ < 0)
    throw TQdxFileError("Could not create a temporary file in '" + dir + "': " + std::strerror(errno));
  path_ = pattern;
  buffer_.reserve(kBufferSize);
}

TOutputFile::~TOutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<TTempFileRegistration> TOutputFile::TakeRegistration() { return std::move(registration_); }

void TOutputFile::Fail(const char* what) const {
  throw TQdxFileError(std::string("Could not ") + what + " the temporary file '" + path_ + "': " +
                           std::strerror(errno));
}

void TOutputFile::Write(const void* data, size_t size) {
  if (size >= kBufferSize) {  // a large block goes to the file as it is
    Flush();
    WriteAt(static_cast<const char*>(data), size, position_);
    position_ += size;
    buffer_start_ = position_;
    return;
  }
  size_t at = position_ - buffer_start_;
  // With at = 65000 and size = 1000 the end would be 66000, past 65536, so the buffer is written
  // out and restarts at position_.
  if (at + size > kBufferSize && !buffer_.empty()) {
    Flush();
    at = 0;
  }
  if (at + size > buffer_.size()) {
    // Appending (the usual case): grow without first zeroing what the copy
    // overwrites anyway.
    if (at == buffer_.size()) {
      buffer_.insert(buffer_.end(), static_cast<const char*>(data), static_cast<const char*>(data) + size);
      position_ += size;
      return;
    }
    buffer_.resize(at + size);
  }
  std::memcpy(buffer_.data() + at, data, size);
  position_ += size;
}

void TOutputFile::Seek(uint64_t position) {
  // A target inside the buffer or right at its end needs no write: the next Write overwrites in
  // place or appends.
  if (position >= buffer_start_ && position <= buffer_start_ + buffer_.size()) {
    position_ = position;
    return;
  }
  Flush();
  buffer_start_ = position_ = position;
}

void TOutputFile::Flush() {
  WriteAt(buffer_.data(), buffer_.size(), buffer_start_);
  buffer_.clear();
  buffer_start_ = position_;
}

void TOutputFile::WriteAt(const char* p, size_t left, uint64_t position) {
  off_t at = static_cast<off_t>(position);
  // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
  while (left > 0) {
    ssize_t n = ::pwrite(fd_, p, left, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write");
    }
    p += n;
    left -= static_cast<size_t>(n);
    at += n;
  }
}

void TOutputFile::Finish(unsigned mode) {
  Flush();
  if (::fchmod(fd_, mode) != 0) Fail("set the permissions of");
  if (::fsync(fd_) != 0) Fail("flush");
  int fd = fd_;
  // Cleared before the close, so that the destructor does not close the descriptor again when Fail
  // throws.
  fd_ = -1;
  if (::close(fd) != 0) Fail("close");
}

}  // namespace lpj
