// Helpers shared by the tests: temporary folders, the environment for one
// scope, files, running programs.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lpj::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::filesystem::path Path(const std::string& name) const { return std::filesystem::path(path_) / name; }

 private:
  std::string path_;
};

// Sets (or, given nullopt, removes) an environment variable for the life of
// the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A TempDir whose "tmp" folder is $TMPDIR while it lives, so that the
// writer's temporary files can be counted.
class ScratchDir : public TempDir {
 public:
  ScratchDir();
  std::string tmp() const { return *this / "tmp"; }
  // The names of the files in $TMPDIR.
  std::vector<std::string> TempFiles() const;

 private:
  std::optional<ScopedEnv> tmpdir_;
};

// Sets the process's ANSI code page for the life of the object.
class ScopedAnsiCodePage {
 public:
  explicit ScopedAnsiCodePage(int codePage);
  ~ScopedAnsiCodePage();

 private:
  int saved_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names of the entries of a folder, sorted; throws when it cannot be read.
std::vector<std::string> ListDir(const std::string& dir);

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Exit code of a child that could not set up what the test asked for (for
// instance a mount namespace without the rights for it).
constexpr int kChildSetupFailed = 125;

// The conditions a child process runs under.
struct ChildOptions {
  std::vector<std::string> env;             // "NAME=value", added
  std::vector<std::string> unsetEnv;        // names removed from the environment
  std::optional<rlim_t> fileSizeLimit;      // RLIMIT_FSIZE in bytes
  bool unprivileged = false;                // run as nobody (when started as root)
  std::vector<std::string> readOnlyDirs;    // bind-mounted read-only in a private mount namespace
  std::string workingDir;                   // the child's current folder; empty: the test's
  int timeoutSeconds = kSanitized ? 600 : 120;  // a hang guard, not a speed limit
};

struct ChildResult {
  int exitCode = -1;       // when it exited
  int signal = 0;          // when a signal ended it
  bool timedOut = false;   // killed by the hang guard
  long maxRssKb = 0;
  std::string out, err;
};

// A running child process (not started through a shell); its standard
// input is /dev/null, its standard output and error go to pipes, which no
// file size limit applies to.
class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options = {});
  ~Child();  // kills a child that was not waited for
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }
  ChildResult Wait();

 private:
  void SetUpChild();

  ChildOptions options_;
  std::chrono::steady_clock::time_point start_;
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool waited_ = false;
};

// Runs a program to its end.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const ChildOptions& options = {});
// The same with only "NAME=value" entries added to the environment.
inline ChildResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env = {}) {
  ChildOptions options;
  options.env = env;
  return RunChild(program, args, options);
}

// `text` with every `from` replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// The path of a fixture file.
std::string Fixture(const std::string& name);

}  // namespace lpj::test
