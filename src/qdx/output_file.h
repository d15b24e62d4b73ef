// A buffered output file with seeking, for the dictionary writer: appends go
// through a buffer, a seek back into the buffered range patches it in place.
#pragma once

#include <stdexcept>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lpj {

// A file operation of the dictionary's writing failed: the message names the
// file and the system's reason.
class TQdxFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TTempFileRegistration;

class TOutputFile {
 public:
  // Creates a new, uniquely named file "<dir>/<prefix>XXXXXX" (mode 0600),
  // registered for removal by a signal handler (qdx/temp_files.h).
  TOutputFile(const std::string& dir, const std::string& prefix);
  ~TOutputFile();  // closes; does not remove the file
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  const std::string& Path() const { return path_; }
  // The registration, for the owner to keep until the file is renamed or
  // removed (this object only closes it).
  std::unique_ptr<TTempFileRegistration> TakeRegistration();
  uint64_t Position() const { return position_; }
  void Write(const void* data, size_t size);
  void Seek(uint64_t position);
  // Flushes, sets the permissions, forces the data to disk and closes.
  void Finish(unsigned mode);

 private:
  void Flush();
  void WriteAt(const char* data, size_t size, uint64_t position);
  [[noreturn]] void Fail(const char* what) const;

  std::string path_;
  std::unique_ptr<TTempFileRegistration> registration_;
  int fd_ = -1;
  std::vector<char> buffer_;  // bytes of the file from buffer_start_ on
  uint64_t buffer_start_ = 0;
  uint64_t position_ = 0;
};

// The process umask, read without changing it.
unsigned CurrentUmask();

// The directory for temporary files: $TMPDIR, else /tmp.
std::string TempDirectory();

}  // namespace lpj
