/*
 * Keeps a fixed table of temporary-file paths that a signal handler can walk without locks or
 * allocation. A registration claims a free slot, copies its path in and publishes it; its
 * destructor frees the slot. MakeRegisteredTempFile creates the file and its registration while
 * termination signals are blocked, and RemoveRegisteredTempFiles unlinks what is published.
 */
#include "qdx/temp_files.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace lpj {
namespace {

constexpr int kSlots = 64;

// A slot is free (0), being filled (1) or holds a path (2). The handler only
// reads slots in state 2, whose path no thread changes until it frees them.
struct Slot {
  std::atomic<int> state{0};
  char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free slots");

Slot slots[kSlots];

}  // namespace

TTempFileRegistration::TTempFileRegistration(const std::string& path) : slot_(-1) {
  if (path.size() >= PATH_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    // A failed exchange overwrites this with the slot's state, so it is set back to 0 for each
    // slot.
    int expected = 0;
    if (slots[i].state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
      std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
      // Release order makes the whole path visible to whoever loads state 2 with acquire.
      slots[i].state.store(2, std::memory_order_release);
      slot_ = i;
      return;
    }
  }
}

TTempFileRegistration::~TTempFileRegistration() {
  if (slot_ >= 0) slots[slot_].state.store(0, std::memory_order_release);
}

int MakeRegisteredTempFile(std::string& pattern, int flags, std::unique_ptr<TTempFileRegistration>& registration) {
  sigset_t held, old;
  sigemptyset(&held);
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, number);
  pthread_sigmask(SIG_BLOCK, &held, &old);
  int fd = mkostemp(pattern.data(), flags);
  // Saved because the calls below may change errno, which the caller reads after -1.
  int error = errno;
  if (fd >= 0) {
    try {
      registration = std::make_unique<TTempFileRegistration>(pattern);
    } catch (...) {
      ::close(fd);
      ::unlink(pattern.c_str());
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      throw;
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = error;
  return fd;
}

void RemoveRegisteredTempFiles() {
  for (Slot& slot : slots)
    if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
}

}  // namespace lpj
