// The temporary files that this process has open, for a signal handler that
// must remove them before the process dies (a killed conversion leaves no
// "dic..." file behind). Registering and unregistering are thread-safe;
// RemoveRegisteredTempFiles is async-signal-safe.
#pragma once

#include <memory>
#include <string>

namespace lpj {

// Keeps `path` in the list for the life of the object. A path longer than
// PATH_MAX, or one more than 64 files at once, is not kept (and so not
// removed by a signal); nothing else can fail.
class TTempFileRegistration {
 public:
  explicit TTempFileRegistration(const std::string& path);
  ~TTempFileRegistration();
  TTempFileRegistration(const TTempFileRegistration&) = delete;
  TTempFileRegistration& operator=(const TTempFileRegistration&) = delete;

 private:
  int slot_;  // -1 when not kept
};

// mkostemp(pattern, flags), with the new file registered in `registration`
// before a termination signal can be handled (they are held back in between).
// Returns the descriptor, or -1 with errno set.
int MakeRegisteredTempFile(std::string& pattern, int flags, std::unique_ptr<TTempFileRegistration>& registration);

// Unlinks every registered file. Only async-signal-safe calls: meant for a
// handler of SIGINT, SIGTERM and the like, which then ends the process.
void RemoveRegisteredTempFiles();

}  // namespace lpj
