// The line check: a translation keeps the native text's lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "check/check_messages.h"

namespace lpj {

// Line breaks are CR LF, LF and CR alone, each one break.
struct TLines {
  size_t Breaks = 0;
  std::vector<size_t> BlankLines;  // numbered from 1, in order: empty or white space only
};
// `hasLineBreak`: whether the text holds a CR or an LF (the caller has
// looked; TCheckedText reads every byte it needs in one pass).
void ReadLines(std::string_view utf8, TLines& lines, bool hasLineBreak);
TCheckMessages CheckLines(const TLines& native, const TLines& translation);

}  // namespace lpj
