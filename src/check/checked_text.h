// A text as the checks compare it: what each check reads from it, read
// once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/accelerators.h"
#include "check/lines.h"
#include "check/placeholder_check.h"
#include "check/punctuation.h"
#include "check/whitespace.h"

namespace lpj {

struct TCheckedText {
  TPlaceholders Placeholders;
  size_t AcceleratorMarks = 0;
  TBlankEnds BlankEnds;
  TFinalMark FinalMark;
  TLines Lines;

  // Reads `utf8` in place of the text read before.
  void Assign(std::string_view utf8);
};

}  // namespace lpj
