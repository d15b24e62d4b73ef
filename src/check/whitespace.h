// The white space check: leading and trailing blanks and line breaks are
// usually layout, which the translation has to keep.
#pragma once

#include <string_view>

#include "check/check_messages.h"

namespace lpj {

struct TBlankEnds {
  bool Starts = false;  // the text starts with white space
  bool Ends = false;    // and ends with it
};
TBlankEnds BlankEndsOf(std::string_view utf8);
TCheckMessages CheckWhitespace(TBlankEnds native, TBlankEnds translation);

}  // namespace lpj
