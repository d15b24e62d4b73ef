// Where a report's text goes as it is made: the writers append to Text and
// call Drain between items, which hands the text on a part at a time, so
// that a long report (a big project's findings) need not stand in memory
// whole. This sink keeps it all; a file's sink writes each part.
#pragma once

#include <cstddef>
#include <string>

namespace lpj {

class TReportSink {
 public:
  static constexpr size_t kPart = size_t(1) << 16;

  virtual ~TReportSink() = default;

  std::string Text;

  // Hands Text on once it holds a part's worth.
  void Drain() {
    if (Text.size() >= kPart) HandOn();
  }
  // Hands on the rest at the end of the report.
  void Finish() { HandOn(); }

 protected:
  // Hands Text on and clears it; this sink keeps it.
  virtual void HandOn() {}
};

}  // namespace lpj
