#include "gui/conversion_workers.h"

#include <algorithm>

#include "log/events.h"

namespace lpj {

TConversionWorkers& TConversionWorkers::Instance() {
  static TConversionWorkers workers;
  return workers;
}

// The workers write to the event log: it is created first, so that it is
// destroyed after the last worker has been joined.
TConversionWorkers::TConversionWorkers() { EventLog(); }

TConversionWorkers::~TConversionWorkers() {
  CancelAll();
  JoinAll();
}

void TConversionWorkers::Start(std::shared_ptr<TProgressState> state, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  JoinEnded();
  workers_.push_back({std::thread(std::move(work)), std::move(state)});
}

void TConversionWorkers::CancelAll() {
  std::lock_guard lock(mutex_);
  for (TWorker& worker : workers_) worker.State->RequestCancel(true);
}

void TConversionWorkers::JoinAll() {
  std::vector<TWorker> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (TWorker& worker : workers) worker.Thread.join();
}

int TConversionWorkers::Running() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(workers_.begin(), workers_.end(),
                                        [](TWorker& worker) { return !worker.State->Snapshot().RunOver; }));
}

// Threads whose run is over only have their return left: joining them is quick.
void TConversionWorkers::JoinEnded() {
  auto ended = std::partition(workers_.begin(), workers_.end(),
                              [](TWorker& worker) { return !worker.State->Snapshot().RunOver; });
  for (auto it = ended; it != workers_.end(); ++it) it->Thread.join();
  workers_.erase(ended, workers_.end());
}

}  // namespace lpj
