// What the reliability tests share: running the console program as a child
// process under the conditions a test sets up (a file size limit, an
// unprivileged user, folders mounted read-only), with a guard against hangs
// and its peak memory; and what "nothing was lost" means after a run.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "test_util.h"

namespace lpj::test {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Exit code of a child that could not set up what the test asked for (for
// instance a mount namespace without the rights for it).
constexpr int kChildSetupFailed = 125;

struct ChildOptions {
  std::vector<std::string> env;             // "NAME=value", added
  std::optional<rlim_t> fileSizeLimit;      // RLIMIT_FSIZE in bytes
  bool unprivileged = false;                // run as nobody (when started as root)
  std::vector<std::string> readOnlyDirs;    // bind-mounted read-only in a private mount namespace
  int timeoutSeconds = kSanitized ? 600 : 120;  // a hang guard, not a speed limit
};

struct ChildResult {
  int exitCode = -1;       // when it exited
  int signal = 0;          // when a signal ended it
  bool timedOut = false;   // killed by the hang guard
  long maxRssKb = 0;
  std::string out, err;
};

// A running child process; its standard output and error go to pipes, which
// no file size limit applies to.
class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options = {})
      : options_(options), start_(std::chrono::steady_clock::now()) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      int in = open("/dev/null", O_RDONLY);
      dup2(in, 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      SetUpChild();
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Child() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t Pid() const { return pid_; }

  ChildResult Wait() {
    ChildResult result;
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    int openPipes = 2;
    while (openPipes > 0) {
      auto left = std::chrono::seconds(options_.timeoutSeconds) - (std::chrono::steady_clock::now() - start_);
      if (left <= std::chrono::seconds(0)) {
        kill(pid_, SIGKILL);
        result.timedOut = true;
        break;
      }
      int ready = poll(fds, 2, 200);
      if (ready < 0 && errno != EINTR) break;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[8192];
        ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          close(fds[i].fd);
          fds[i].fd = -1;
          --openPipes;
        }
      }
    }
    for (pollfd& f : fds)
      if (f.fd >= 0) close(f.fd);
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    waited_ = true;
    result.maxRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
  }

 private:
  void SetUpChild() {
    for (const std::string& e : options_.env) putenv(const_cast<char*>(e.c_str()));
    if (options_.fileSizeLimit) {
      rlimit limit{*options_.fileSizeLimit, *options_.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kChildSetupFailed);
    }
    if (!options_.readOnlyDirs.empty()) {
      if (unshare(CLONE_NEWNS) != 0) _exit(kChildSetupFailed);
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kChildSetupFailed);
      for (const std::string& dir : options_.readOnlyDirs) {
        if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) _exit(kChildSetupFailed);
        if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
          _exit(kChildSetupFailed);
      }
    }
    if (options_.unprivileged && geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(kChildSetupFailed);
    }
  }

  ChildOptions options_;
  std::chrono::steady_clock::time_point start_;
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool waited_ = false;
};

inline ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                            const ChildOptions& options = {}) {
  Child child(program, args, options);
  return child.Wait();
}

// The peak memory a single conversion of the bad-input tests may take:
// generous, but far below what an unbounded expansion would need.
constexpr long kMaxRssKb = (kSanitized ? 3L : 1L) * 1024 * 1024;

// Temporary files of the writer: "dic..." in the temporary folder, ".dic..."
// beside the target.
inline std::vector<std::string> TempFilesIn(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : ListDir(dir))
    if (name.rfind("dic", 0) == 0 || name.rfind(".dic", 0) == 0) found.push_back(name);
  return found;
}

}  // namespace lpj::test
