#include "project/text_positions.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace lpj {

TTextPositions::TTextPositions(std::vector<std::ptrdiff_t> offsets)
    : offsets_(std::move(offsets)), order_(offsets_.size()), positions_(offsets_.size()) {
  std::iota(order_.begin(), order_.end(), size_t{0});
  std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return offsets_[a] < offsets_[b]; });
  while (next_ < order_.size() && offsets_[order_[next_]] < 0) ++next_;  // unknown
}

void TTextPositions::MoveTo(std::string_view piece, size_t to) {
  const char* from = piece.data() + (at_ - start_);
  const char* end = piece.data() + (to - start_);
  while (const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from))) {
    ++line_;
    column_ = 1;
    from = static_cast<const char*>(found) + 1;
  }
  for (; from < end; ++from)
    if ((static_cast<unsigned char>(*from) & 0xC0) != 0x80) ++column_;
  at_ = to;
}

void TTextPositions::Add(std::string_view piece) {
  if (start_ == 0 && piece.substr(0, 3) == "\xef\xbb\xbf") at_ = skip_ = 3;
  const size_t end = start_ + piece.size();
  for (; next_ < order_.size(); ++next_) {
    const size_t i = order_[next_];
    const size_t offset = static_cast<size_t>(offsets_[i]);
    if (offset >= end) break;  // in a later piece, or past the text
    MoveTo(piece, std::max(offset, skip_));  // inside the mark: its end
    positions_[i] = {line_, column_};
  }
  if (at_ < end) MoveTo(piece, end);
  start_ = end;
}

std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets) {
  TTextPositions positions(offsets);
  positions.Add(text);
  return positions.Positions();
}

}  // namespace lpj
