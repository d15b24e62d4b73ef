/*
 * Gives tests temporary folders, scoped changes to process-wide state, and child processes run
 * under chosen conditions. The scoped classes save the old state before changing it and put it
 * back in their destructors, so nested objects undo in reverse order. A child is forked in its
 * constructor, applies its options between fork and exec, and is then drained and reaped by Wait,
 * which has to empty both pipes before it collects the exit status.
 */
#include "test_util.h"

#include "text/codepage.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lpj::test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR means /tmp. mkdtemp writes the final name over the X's in this
  // string, so afterwards it holds the real path.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/lpj2qdx-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Make everything writable again, in case a test took rights away.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

// An empty old_ records that the variable was not set, which the destructor restores by unsetting
// it rather than setting it to "".
ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    setenv(name_.c_str(), old_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

// The base folder is made under the outer TMPDIR before the variable changes. On destruction
// tmpdir_ goes first, so TMPDIR is restored before the folder is removed.
ScratchDir::ScratchDir() {
  fs::create_directory(tmp());
  tmpdir_.emplace("TMPDIR", tmp());
}

std::vector<std::string> ScratchDir::TempFiles() const { return ListDir(tmp()); }

ScopedAnsiCodePage::ScopedAnsiCodePage(int codePage) : saved_(AnsiCodePage()) { SetAnsiCodePage(codePage); }
ScopedAnsiCodePage::~ScopedAnsiCodePage() { SetAnsiCodePage(saved_); }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link counts as existing.
  return fs::exists(fs::symlink_status(path, ignored));
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Child::Child(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options)
    : options_(options), start_(std::chrono::steady_clock::now()) {
  int out[2], err[2];
  // Close-on-exec drops the original descriptors at execv, while the dup2 copies on 1 and 2 lack
  // the flag and stay open.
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
    // _exit skips the exit handlers and stdio buffers inherited from the test process.
    _exit(127);
  }
  // While the parent held a write end, read would never report end of file and Wait would run to
  // its timeout.
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
}

Child::~Child() {
  if (pid_ > 0 && !waited_) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

ChildResult Child::Wait() {
  ChildResult result;
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  int openPipes = 2;
  while (openPipes > 0) {
    // Time counts from construction: with a limit of 120, a Wait called 30 seconds later has 90
    // left.
    auto left = std::chrono::seconds(options_.timeoutSeconds) - (std::chrono::steady_clock::now() - start_);
    if (left <= std::chrono::seconds(0)) {
      kill(pid_, SIGKILL);
      result.timedOut = true;
      break;
    }
    // The 200 ms limit brings a silent child back to the deadline check.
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
        // poll ignores negative descriptors, so the other pipe can go on alone.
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
  // Keeps the destructor from signalling a pid that the system may have reused.
  waited_ = true;
  result.maxRssKb = usage.ru_maxrss;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

void Child::SetUpChild() {
  for (const std::string& name : options_.unsetEnv) unsetenv(name.c_str());
  // putenv keeps the pointer itself, so the string must last until execv; options_ does.
  for (const std::string& e : options_.env) putenv(const_cast<char*>(e.c_str()));
  if (!options_.workingDir.empty() && chdir(options_.workingDir.c_str()) != 0) _exit(kChildSetupFailed);
  if (options_.fileSizeLimit) {
    rlimit limit{*options_.fileSizeLimit, *options_.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kChildSetupFailed);
  }
  if (!options_.readOnlyDirs.empty()) {
    if (unshare(CLONE_NEWNS) != 0) _exit(kChildSetupFailed);
    // Without private propagation, the mounts below could spread back to the parent namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kChildSetupFailed);
    for (const std::string& dir : options_.readOnlyDirs) {
      if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) _exit(kChildSetupFailed);
      // A plain bind ignores the read-only flag, hence the second, remounting call.
      if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        _exit(kChildSetupFailed);
    }
  }
  // Comes last because the mounts need root; groups and gid go before setuid, which gives up the
  // right to change them.
  if (options_.unprivileged && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(kChildSetupFailed);
  }
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options) {
  Child child(program, args, options);
  return child.Wait();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes past the inserted text: "a" to "aa" turns "aba" into "aabaa" without
  // matching its own output.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Fixture(const std::string& name) { return std::string(LPJ2QDX_FIXTURES) + "/" + name; }

}  // namespace lpj::test
