/*
 * Holds the progress of one run behind a single mutex, which each method keeps for its whole body,
 * so that the worker and the dialog can use it from different threads. BeginWork and EndWork
 * bracket the run, and Snapshot copies the whole state at once.
 */
#include "gui/progress_state.h"

#include <algorithm>

namespace lpj {

bool TProgressState::Cancelled() {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void TProgressState::RequestCancel(bool value) {
  std::lock_guard lock(mutex_);
  cancelled_ = value;
}

bool TProgressState::Finished() {
  std::lock_guard lock(mutex_);
  return finished_;
}

void TProgressState::SetFinished(bool value) {
  std::lock_guard lock(mutex_);
  finished_ = value;
}

int TProgressState::Position() {
  std::lock_guard lock(mutex_);
  return position_;
}

void TProgressState::SetPosition(int value) {
  std::lock_guard lock(mutex_);
  // A value of 130 is kept as 100 and shown as "100 %".
  position_ = std::clamp(value, 0, 100);
  // The bar's range is 0..100, so the percentage is the position itself.
  std::string text = std::to_string(position_ * 100 / 100) + " %";
  percentText_.assign(text.begin(), text.end());
}

// Lasts only until the next SetPosition, which writes its own percentage.
void TProgressState::SetPercentText(const std::u16string& text) {
  std::lock_guard lock(mutex_);
  percentText_ = text;
}

void TProgressState::SetTaskDescription(const std::u16string& text) {
  std::lock_guard lock(mutex_);
  taskDescription_ = text;
}

int TProgressState::Tag() {
  std::lock_guard lock(mutex_);
  return tag_;
}

void TProgressState::SetTag(int value) {
  std::lock_guard lock(mutex_);
  tag_ = value;
}

void TProgressState::BeginWork() {
  std::lock_guard lock(mutex_);
  working_ = true;
}

// The outcome and the flags change under one lock, so a snapshot that sees the run over also has
// its failure or result.
void TProgressState::EndWork(std::optional<std::string> failure, std::optional<TConversionResult> result) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(failure);
  result_ = std::move(result);
  finished_ = true;
  working_ = false;
}

TProgressState::TSnapshot TProgressState::Snapshot() {
  std::lock_guard lock(mutex_);
  // SetFinished alone does not end a run: RunOver stays false while working_ is set.
  return {cancelled_, finished_ && !working_, tag_, position_, percentText_, taskDescription_, failure_, result_};
}

}  // namespace lpj
