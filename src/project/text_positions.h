// Line and column of byte offsets in the UTF-8 text that a project was
// parsed from. A position is the same in every encoding of the file, so it
// is counted in that text: the file's bytes for UTF-8, the conversion to
// UTF-8 otherwise (see ReadParsedProjectText).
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

// Finds the positions of some offsets (in any order) in one pass over a text
// that comes in pieces, holding none of them. A byte order mark at the start
// of the text takes no column.
class TTextPositions {
 public:
  explicit TTextPositions(std::vector<std::ptrdiff_t> offsets);

  // The next piece of the text. The first one holds at least three bytes
  // (a byte order mark), or the whole text.
  void Add(std::string_view piece);

  // The position of each offset, in the order given. An offset that is
  // negative or not inside the text added so far is unknown.
  const std::vector<TTextPosition>& Positions() const { return positions_; }

 private:
  // Counts lines and columns from the cursor up to `to` (absolute), which is
  // inside `piece` or at its end.
  void MoveTo(std::string_view piece, size_t to);

  std::vector<std::ptrdiff_t> offsets_;
  std::vector<size_t> order_;  // indexes of offsets_, by offset
  size_t next_ = 0;            // the next of order_ to find
  std::vector<TTextPosition> positions_;
  size_t start_ = 0;        // offset of the piece being added
  size_t at_ = 0;           // the cursor: an offset in the text
  size_t skip_ = 0;         // the byte order mark's end
  int line_ = 1, column_ = 1;
};

// The positions of `offsets` in a whole text.
std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets);

}  // namespace lpj
