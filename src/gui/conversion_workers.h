// The worker threads of the desktop program's conversions. The progress
// dialog starts each run here and lets go of it; the program cancels and
// joins every run that is still going before it ends, so no worker outlives
// the objects it uses.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gui/progress_state.h"

namespace lpj {

class TConversionWorkers {
 public:
  static TConversionWorkers& Instance();
  ~TConversionWorkers();

  // Runs `work` on a new thread. The run counts as going until the state's
  // worker has let go of it (TProgressState::EndWork).
  void Start(std::shared_ptr<TProgressState> state, std::function<void()> work);
  // Asks every run that is still going to cancel.
  void CancelAll();
  // Waits for every worker thread to end.
  void JoinAll();
  // The number of runs still going.
  int Running();

 private:
  TConversionWorkers();
  struct TWorker {
    std::thread Thread;
    std::shared_ptr<TProgressState> State;
  };
  void JoinEnded();  // mutex_ held

  std::mutex mutex_;
  std::vector<TWorker> workers_;
};

}  // namespace lpj
