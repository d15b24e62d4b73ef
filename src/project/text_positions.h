// Line and column of byte offsets in the UTF-8 text that a project is
// parsed from (the file's bytes, or their conversion to UTF-8), counted as
// XML counts them: LF, CR LF and CR alone each end a line; a column is a
// character; a byte order mark takes none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lpj {

struct TTextPosition {
  int Line = 0;    // from 1; 0 for an unknown position
  int Column = 0;  // from 1, in characters

  bool operator==(const TTextPosition&) const = default;
};

// An index of a text's line ends and characters, built in one pass over
// the text and holding none of it (two bits per byte), so that it outlives
// the text: the parser overwrites the text it reads. Each position is then
// found in constant time.
class TTextPositions {
 public:
  TTextPositions() = default;
  explicit TTextPositions(std::string_view text);

  // The position of the byte at `offset`, or of the end of the text (where
  // a parser stops on a text cut short); unknown for an offset that is
  // negative or past the end.
  TTextPosition Position(std::ptrdiff_t offset) const;

 private:
  static constexpr size_t kWordsPerBlock = 8;  // a block: 512 bytes
  struct TBlock {
    uint64_t LineEnds = 0;    // before the block
    uint64_t Uncounted = 0;   // bytes before the block that take no column
    uint64_t LineStart = 0;   // of the line the block starts in
  };

  // Bits set in `bits` before bit `end`, from the block's counts.
  uint64_t CountBefore(const std::vector<uint64_t>& bits, uint64_t TBlock::*before, size_t end) const;

  size_t size_ = 0;
  std::vector<uint64_t> lineEnds_;   // bit i: byte i ends a line
  std::vector<uint64_t> uncounted_;  // bit i: byte i continues a character or is the mark
  std::vector<TBlock> blocks_;
};

// Positions in a text that is given a part at a time (the pieces of a
// project as they are read), counted as TTextPositions counts them, holding
// nothing of the text but the current part. Only the line ends are counted
// as the part goes by, 64 bytes at a time; the characters only on the line
// of a position asked for.
class TTextCursor {
 public:
  // The next part of the text, which follows the last one; it must stay
  // valid until FinishPart. The first part holds a byte order mark whole.
  void NextPart(std::string_view part);
  // Counts the rest of the current part, which may then be freed.
  void FinishPart();
  // The position of the byte at `offset`, which is in the current part;
  // unknown otherwise. Cheapest when asked in ascending order.
  TTextPosition Position(std::ptrdiff_t offset);

 private:
  // Counts the line ends among the part's bytes from at_ to `end`.
  void Advance(size_t end);
  // The column of the byte at `end`, on the line counted to at_ == end.
  int Column(size_t end) const;

  std::string_view part_;
  bool finished_ = true;   // part_ is counted whole, and may be gone
  bool first_ = true;      // no part yet
  bool mark_ = false;      // the part starts with the text's byte order mark
  bool crs_ = false;       // the part holds a CR
  size_t text_size_ = 0;   // the bytes of the finished parts
  size_t part_start_ = 0;  // the offset of part_ in the text
  TTextPosition start_{1, 1};  // of the part's first byte
  size_t at_ = 0;              // in the part: the line ends before it are counted
  int line_ = 1;               // of the byte at at_
  size_t line_start_ = 0;      // in the part, where that line starts,
  bool line_started_ = false;  // if it starts in the part
  // After the last finished part: where the text goes on, and whether it
  // ended in a CR, which ends a line unless an LF begins the next part.
  TTextPosition end_{1, 1};
  bool cr_pending_ = false;
};

// The positions of `offsets` in a whole text.
std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets);

}  // namespace lpj
