// Line and column of byte offsets in the UTF-8 text that a project was
// parsed from. A position is the same in every encoding of the file, so it
// is counted in that text: the file's bytes for UTF-8, the conversion to
// UTF-8 otherwise (see ParsedProjectText).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lpj {

struct TTextPosition {
  int Line = 0;    // from 1; 0 for an unknown position
  int Column = 0;  // from 1, in characters

  bool operator==(const TTextPosition&) const = default;
};

// The position of the byte at each offset of `offsets` (in any order), in
// one pass over the text up to the largest offset. A negative offset or one
// past the text gives an unknown position. A byte order mark at the start
// of the text takes no column.
std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets);

}  // namespace lpj
