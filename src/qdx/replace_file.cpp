#include "qdx/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "qdx/output_file.h"
#include "qdx/temp_files.h"
#include "text/message_text.h"

namespace lpj {

void ReplaceFile(const std::string& path, std::string_view bytes) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat target{};
  unsigned mode = 0666 & ~CurrentUmask();
  if (::stat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) throw std::runtime_error("Could not write '" + path + "': it is a folder");
    mode = target.st_mode & 07777;
  }
  std::unique_ptr<TTempFileRegistration> registration;
  std::string temporary;
  try {
    TOutputFile file(folder, ".lpj2qdx-");
    temporary = file.Path();
    registration = file.TakeRegistration();
    file.Write(bytes.data(), bytes.size());
    file.Finish(mode);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
      throw std::runtime_error("Could not write '" + path + "': " + std::strerror(errno));
  } catch (const std::exception& error) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    std::string message = error.what();
    if (message.find(path) == std::string::npos) message = "Could not write '" + path + "': " + LowerFirst(message);
    throw std::runtime_error(message);
  }
}

}  // namespace lpj
