/*
 * Writes a file's new content to a temporary file beside it and swaps that in with a rename, so
 * the target never shows half-written content. Failing steps go through Fail, which deletes the
 * temporary file and throws; a nonempty temporary_ means there is still one to delete. The steps
 * must keep their order, since Finish gives up the file_ that Append needs.
 */
#include "qdx/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "qdx/output_file.h"
#include "qdx/temp_files.h"
#include "text/message_text.h"

namespace lpj {

TFileReplacement::TFileReplacement(std::string path) : path_(std::move(path)) {
  try {
    const size_t slash = path_.rfind('/');
    // "a/b" gives "a", "b" gives "." and "/b" gives "/". Staying in the target's folder lets the
    // rename work without crossing file systems.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    struct stat target{};
    mode_ = 0666 & ~CurrentUmask();
    if (::stat(path_.c_str(), &target) == 0) {
      if (S_ISDIR(target.st_mode)) throw std::runtime_error("Could not write '" + path_ + "': it is a folder");
      mode_ = target.st_mode & 07777;
    }
    file_ = std::make_unique<TOutputFile>(folder, ".lpj2qdx-");
    temporary_ = file_->Path();
    registration_ = file_->TakeRegistration();
  } catch (const std::exception& error) {
    // A constructor that throws runs no destructor, so the temporary file has to be removed here.
    Fail(error);
  }
}

// other.temporary_ must end up empty, or the destructor of `other` would delete the file taken
// over here.
TFileReplacement::TFileReplacement(TFileReplacement&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::move(other.file_)),
      temporary_(std::exchange(other.temporary_, {})),
      registration_(std::move(other.registration_)),
      mode_(other.mode_) {}

TFileReplacement::~TFileReplacement() {
  file_.reset();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void TFileReplacement::Fail(const std::exception& error) {
  file_.reset();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  std::string message = error.what();
  if (message.find(path_) == std::string::npos) message = "Could not write '" + path_ + "': " + LowerFirst(message);
  throw std::runtime_error(message);
}

void TFileReplacement::Append(std::string_view bytes) {
  try {
    file_->Write(bytes.data(), bytes.size());
  } catch (const std::exception& error) {
    Fail(error);
  }
}

void TFileReplacement::Finish() {
  try {
    file_->Finish(mode_);
    file_.reset();
  } catch (const std::exception& error) {
    Fail(error);
  }
}

void TFileReplacement::Post() {
  // The error text is fetched before the unlink in Fail can change errno.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(std::runtime_error(std::strerror(errno)));
  temporary_.clear();
  registration_.reset();
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
  TFileReplacement replacement(path);
  replacement.Append(bytes);
  replacement.Finish();
  replacement.Post();
}

}  // namespace lpj
