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
  // With `mark`, a byte order mark at the start of `text` takes no column
  // (the text is a whole file's, or its first part).
  explicit TTextPositions(std::string_view text, bool mark = true);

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
// project as they are read), counted as TTextPositions counts them: each
// part is indexed as it comes, holding nothing of its text.
class TTextCursor {
 public:
  // The next part of the text, which follows the last one; it may be freed
  // once this returns. The first part holds a byte order mark whole.
  void NextPart(std::string_view part);
  // The position of the byte at `offset`, which is in the current part;
  // unknown otherwise.
  TTextPosition Position(std::ptrdiff_t offset) const;

 private:
  // A position in the part as one in the text.
  TTextPosition InText(TTextPosition inPart) const;

  TTextPositions part_;
  size_t part_start_ = 0;  // the offset of the part in the text
  size_t part_size_ = 0;
  bool first_ = true;            // no part yet
  TTextPosition start_{1, 1};    // of the part's first byte
  // The text so far ended in a CR, which the part's index counts as a line
  // end; an LF that begins the next part makes it take a column instead.
  bool cr_at_end_ = false;
  TTextPosition cr_;
};

// The positions of `offsets` in a whole text.
std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets);

}  // namespace lpj
