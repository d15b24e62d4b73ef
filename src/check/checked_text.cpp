#include "check/checked_text.h"

namespace lpj {

void TCheckedText::Assign(std::string_view utf8) {
  ReadPlaceholders(utf8, Placeholders);
  AcceleratorMarks = CountAcceleratorMarks(utf8);
  BlankEnds = BlankEndsOf(utf8);
  FinalMark = FinalMarkOf(utf8);
  ReadLines(utf8, Lines);
}

}  // namespace lpj
