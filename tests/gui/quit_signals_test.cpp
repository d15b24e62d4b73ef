// SIGINT, SIGTERM and SIGHUP sent to the real desktop program, on a real X
// server, while it writes a dictionary: the run is cancelled, its temporary
// file removed, the previous dictionary kept, the settings saved, and the
// program ends by the signal.
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "reliability_util.h"
#include "test_util.h"

namespace lpj {
namespace {

using test::ChildOptions;
using test::ChildResult;
using test::TempFilesIn;
using test::TempDir;

// An Xvfb of its own, on the first free display, for as long as the object
// lives.
class TXServer {
 public:
  TXServer() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    numbers_ = ends[0];
    const std::string fd = std::to_string(ends[1]);
    pid_ = fork();
    if (pid_ == 0) {
      fcntl(ends[1], F_SETFD, 0);  // the server writes its display number here
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    pollfd ready{ends[0], POLLIN, 0};
    char text[16];
    ssize_t n = 0;
    if (pid_ > 0 && poll(&ready, 1, 30000) == 1) n = read(ends[0], text, sizeof text - 1);
    // numbers_ stays open: the server writes its number again whenever it
    // resets, and dies when it cannot.
    if (n > 0) display_ = ":" + std::string(text, static_cast<size_t>(n - (text[n - 1] == '\n')));
  }
  ~TXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (numbers_ >= 0) close(numbers_);
  }
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int numbers_ = -1;
  std::string display_;
};

class QuitSignalDuringARun : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalDuringARun, CancelsTheRunSavesTheSettingsAndEndsByTheSignal) {
  const int number = GetParam();
  TempDir dir;
  const std::string project = dir / "big.lpj", dictionary = dir / "big.qdx";
  const std::string config = dir / "config", tmp = dir / "tmp", runtime = dir / "runtime";
  for (const std::string& folder : {config, tmp, runtime}) std::filesystem::create_directory(folder);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  test::WriteProject(project, 200000);
  test::WriteFile(dictionary, "the previous dictionary");

  TXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  ChildOptions options;
  options.env = {"DISPLAY=" + server.Display(), "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + config,
                 "TMPDIR=" + tmp, "XDG_RUNTIME_DIR=" + runtime,
                 // Under AddressSanitizer: libxkbcommon-x11 hands strndup a string
                 // that is not terminated within the buffer, which the strict
                 // string checks take for an overflow before the window opens.
                 "ASAN_OPTIONS=" + std::string(getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "") +
                     ":strict_string_checks=0"};
  // The program takes the signal as a user's, even when this test runs under
  // nohup or in the background of a script (an ignored signal stays ignored
  // through exec, and the program then leaves it alone).
  struct sigaction byDefault {}, old {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(number, &byDefault, &old);
  class test::Child program(LPJ2QDX_GUI_EXE, {project}, options);  // the process, not the widget finder
  sigaction(number, &old, nullptr);
  // The window, focused, gets Ctrl+Return: "Write QDX-file". A program that
  // never shows its window fails the test within a minute.
  ChildOptions keysOptions;
  keysOptions.env = {"DISPLAY=" + server.Display()};
  keysOptions.timeoutSeconds = 60;
  ChildResult keys = test::RunChild("/usr/bin/xdotool",
                                    {"search", "--sync", "--onlyvisible", "--name", "^lpj2qdx$", "windowfocus",
                                     "--sync", "key", "ctrl+Return"},
                                    keysOptions);
  ASSERT_EQ(keys.exitCode, 0) << keys.err;
  ASSERT_TRUE(test::WaitFor([&] { return !TempFilesIn(tmp).empty(); }, 60000)) << "no run started";
  kill(program.Pid(), number);
  ChildResult run = program.Wait();

  EXPECT_EQ(run.signal, number) << "exit code " << run.exitCode << ": " << run.err;
  EXPECT_EQ(test::ReadFile(dictionary), "the previous dictionary");
  EXPECT_EQ(TempFilesIn(tmp), std::vector<std::string>{});
  const std::string settings = test::ReadFile(config + "/Lexora/lpj2qdx.conf");
  EXPECT_NE(settings.find("Project=" + project), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(Desktop, QuitSignalDuringARun, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace lpj
