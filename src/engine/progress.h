// TConversionProgress: what a conversion reports to and polls. The desktop
// program's progress dialog implements it; the console program passes none.
// Every operation may be called from the conversion's thread at any time.
#pragma once

#include <string>

namespace lpj {

class TConversionProgress {
 public:
  virtual ~TConversionProgress() = default;

  // True once a cancel has been requested.
  virtual bool Cancelled() = 0;
  virtual void RequestCancel(bool value) = 0;
  virtual bool Finished() = 0;
  // The last call the engine makes on the object.
  virtual void SetFinished(bool value) = 0;
  // 0 to 100.
  virtual int Position() = 0;
  virtual void SetPosition(int value) = 0;
  virtual void SetPercentText(const std::u16string& text) = 0;
  virtual void SetTaskDescription(const std::u16string& text) = 0;
  // The number of rows without component names, for the front end.
  virtual int Tag() = 0;
  virtual void SetTag(int value) = 0;
};

// Reports nowhere and is never cancelled: what a conversion reports to when
// its caller passes no progress object. It keeps no state.
class TNoProgress final : public TConversionProgress {
 public:
  bool Cancelled() override { return false; }
  void RequestCancel(bool) override {}
  bool Finished() override { return false; }
  void SetFinished(bool) override {}
  int Position() override { return 0; }
  void SetPosition(int) override {}
  void SetPercentText(const std::u16string&) override {}
  void SetTaskDescription(const std::u16string&) override {}
  int Tag() override { return 0; }
  void SetTag(int) override {}
};

// `progress`, or a do-nothing object when it is null.
inline TConversionProgress& ProgressOrNone(TConversionProgress* progress) {
  static TNoProgress none;
  if (progress) return *progress;
  return none;
}

}  // namespace lpj
