#include "gui/quit_signals.h"

#include <atomic>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "app/signals.h"

namespace lpj {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler's end of the socket pair; the other is read on the
// user-interface thread.
int writeEnd = -1;
int readEnd = -1;
std::atomic<bool> pending{false};

void Handle(int number) {
  // The first signal asks the window to close; a second one, or one that
  // cannot be passed on, ends the program now.
  if (pending.exchange(true)) RemoveTempFilesAndDie(number);
  const unsigned char byte = static_cast<unsigned char>(number);
  int saved = errno;
  if (write(writeEnd, &byte, 1) != 1) RemoveTempFilesAndDie(number);
  errno = saved;
}

}  // namespace

TQuitSignals::TQuitSignals(QObject* parent) : QObject(parent) {
  InstallSignalHandlers();  // SIGQUIT and the others: the console program's way, until replaced here
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
    throw std::runtime_error("Could not set up the signal handlers");
  writeEnd = ends[0];
  readEnd = ends[1];
  notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TQuitSignals::Read);

  struct sigaction action {};
  action.sa_handler = Handle;
  sigemptyset(&action.sa_mask);
  for (int number : kSignals) sigaddset(&action.sa_mask, number);
  for (int number : kSignals) {
    struct sigaction old {};
    if (sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

TQuitSignals::~TQuitSignals() {
  // Back to the console program's handlers: the sockets close now.
  InstallSignalHandlers();
  close(writeEnd);
  close(readEnd);
  writeEnd = readEnd = -1;
}

void TQuitSignals::Read() {
  unsigned char byte = 0;
  if (read(readEnd, &byte, 1) != 1 || received_ != 0) return;
  received_ = byte;
  emit received(received_);
}

void TQuitSignals::EndByReceivedSignal() const {
  if (received_ != 0) RemoveTempFilesAndDie(received_);
}

}  // namespace lpj
