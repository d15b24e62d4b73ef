// Line and column of byte offsets in the UTF-8 text that a project was
// parsed from. A position is the same in every encoding of the file, so it
// is counted in that text: the file's bytes for UTF-8, the conversion to
// UTF-8 otherwise (see ParsedProjectText).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lpj {

struct TTextPosition {
  int Line = 0;    // from 1; 0 for an unknown position
  int Column = 0;  // from 1, in characters
};

class TTextPositions {
 public:
  explicit TTextPositions(std::string text);

  // The position of the byte at `offset`; a negative offset or one past the
  // text gives an unknown position. A byte order mark at the start of the
  // text takes no column.
  TTextPosition At(std::ptrdiff_t offset) const;

 private:
  std::string text_;
  std::vector<size_t> line_starts_;  // offset of each line's first byte
};

}  // namespace lpj
