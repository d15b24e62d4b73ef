#include "project/text_positions.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace lpj {

std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets) {
  std::vector<TTextPosition> positions(offsets.size());
  std::vector<size_t> order(offsets.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return offsets[a] < offsets[b]; });

  // A cursor moved forward from offset to offset: the byte it is at and
  // that byte's line and column.
  const bool bom = text.substr(0, 3) == "\xef\xbb\xbf";
  size_t at = bom ? 3 : 0;
  int line = 1, column = 1;
  for (size_t i : order) {
    if (offsets[i] < 0 || static_cast<size_t>(offsets[i]) >= text.size()) continue;
    const size_t to = std::max(static_cast<size_t>(offsets[i]), at);  // inside the mark: its end
    const char* from = text.data() + at;
    while (const void* found = std::memchr(from, '\n', text.data() + to - from)) {
      ++line;
      column = 1;
      from = static_cast<const char*>(found) + 1;
    }
    for (; from < text.data() + to; ++from)
      if ((static_cast<unsigned char>(*from) & 0xC0) != 0x80) ++column;
    at = to;
    positions[i] = {line, column};
  }
  return positions;
}

}  // namespace lpj
