#include "project/text_positions.h"

#include <algorithm>

namespace lpj {

TTextPositions::TTextPositions(std::string text) : text_(std::move(text)) {
  line_starts_.push_back(0);
  for (size_t i = 0; i < text_.size(); ++i)
    if (text_[i] == '\n') line_starts_.push_back(i + 1);
}

TTextPosition TTextPositions::At(std::ptrdiff_t offset) const {
  if (offset < 0 || static_cast<size_t>(offset) >= text_.size()) return {};
  size_t at = static_cast<size_t>(offset);
  auto next = std::upper_bound(line_starts_.begin(), line_starts_.end(), at);
  size_t line = static_cast<size_t>(next - line_starts_.begin());  // from 1
  size_t start = line_starts_[line - 1];
  if (start == 0 && text_.compare(0, 3, "\xef\xbb\xbf") == 0) start = std::min<size_t>(3, at);
  int column = 1;
  for (size_t i = start; i < at; ++i)
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
  return {static_cast<int>(line), column};
}

}  // namespace lpj
