// The state of one conversion that the worker thread and the progress dialog
// share: the cancel and finished flags, the row counter Tag, the position and
// the two texts, all under one lock. The engine reports to it as the run's
// TConversionProgress; the dialog copies it into its widgets on the UI thread.
// Held by std::shared_ptr by both sides, so it outlives whichever lets go last.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/progress.h"
#include "engine/result.h"

namespace lpj {

class TProgressState final : public TConversionProgress {
 public:
  bool Cancelled() override;
  void RequestCancel(bool value) override;
  bool Finished() override;
  void SetFinished(bool value) override;
  int Position() override;
  // Clamps to 0..100 and sets the percent text to "<percentage> %".
  void SetPosition(int value) override;
  void SetPercentText(const std::u16string& text) override;
  void SetTaskDescription(const std::u16string& text) override;
  int Tag() override;
  void SetTag(int value) override;

  // The worker holds the run from BeginWork until EndWork, which it calls
  // after the conversion has returned (with its result) or thrown (with the
  // message of the error that escaped it). EndWork also marks the run
  // finished.
  void BeginWork();
  void EndWork(std::optional<std::string> failure, std::optional<TConversionResult> result = std::nullopt);

  struct TSnapshot {
    bool Cancelled = false;
    bool RunOver = false;  // finished, and the worker has let go of the run
    int Tag = 0;
    int Position = 0;
    std::u16string PercentText;
    std::u16string TaskDescription;
    std::optional<std::string> Failure;
    std::optional<TConversionResult> Result;
  };
  // Everything at one moment, read under the lock.
  TSnapshot Snapshot();

 private:
  std::mutex mutex_;
  bool cancelled_ = false;
  bool finished_ = false;
  bool working_ = false;
  int tag_ = 0;
  int position_ = 0;
  std::u16string percentText_;
  std::u16string taskDescription_;
  std::optional<std::string> failure_;
  std::optional<TConversionResult> result_;
};

}  // namespace lpj
