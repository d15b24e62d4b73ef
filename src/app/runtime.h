// Start-up and shut-down shared by both programs.
#pragma once

namespace lpj {

// Lives for the whole program, created before any window opens or the
// command line is read. The constructor, in this order: creates GlobalMLang,
// fills the code page table, creates the event log, loads the custom
// language list. The destructor undoes them in the reverse order; a step that
// throws undoes the steps before it.
class TApplicationRuntime {
 public:
  TApplicationRuntime();
  ~TApplicationRuntime();
  TApplicationRuntime(const TApplicationRuntime&) = delete;
  TApplicationRuntime& operator=(const TApplicationRuntime&) = delete;

 private:
  // One member per step: members are built in declaration order and
  // destroyed in reverse, also when a later step throws.
  struct MLangStep {
    MLangStep();
    ~MLangStep();
  };
  struct CodePageTableStep {
    CodePageTableStep();
  };
  struct EventLogStep {
    EventLogStep();
    ~EventLogStep();
  };
  struct CustomLanguagesStep {
    CustomLanguagesStep();
    ~CustomLanguagesStep();
  };

  MLangStep MLang_;
  CodePageTableStep CodePageTable_;
  EventLogStep EventLog_;
  CustomLanguagesStep CustomLanguages_;
};

}  // namespace lpj
