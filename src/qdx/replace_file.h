// Writing a small file whole: the bytes go to a temporary file in the
// target's folder, which is flushed to disk and renamed over the target in
// one step. A failure leaves the target as it was and no temporary file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lpj {

class TOutputFile;
class TTempFileRegistration;

// One file's replacement, made in steps so that a file can be written a
// part at a time, and several files before any of them is put in place:
// Append, Finish, then Post. Discarded without Post, it leaves the target
// as it was and no temporary file.
class TFileReplacement {
 public:
  // Opens the temporary file beside `path`; errors name `path`.
  explicit TFileReplacement(std::string path);
  ~TFileReplacement();
  TFileReplacement(TFileReplacement&&) noexcept;
  TFileReplacement& operator=(TFileReplacement&&) = delete;

  // The next bytes of the file's content.
  void Append(std::string_view bytes);
  // The content is whole: forced to disk with the target's permissions (a
  // replaced file keeps its own; a new one gets 0666 less the umask).
  void Finish();
  // Renames the written file over the target.
  void Post();

 private:
  [[noreturn]] void Fail(const std::exception& error);

  std::string path_;
  std::unique_ptr<TOutputFile> file_;  // until finished
  std::string temporary_;              // empty once posted or removed
  std::unique_ptr<TTempFileRegistration> registration_;
  unsigned mode_ = 0;
};

// Replaces (or creates) `path` with `bytes`. A replaced file keeps its
// permissions; a new one gets 0666 less the umask. Errors name `path`.
void ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace lpj
