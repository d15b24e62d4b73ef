// A project's parsed text read as a series of XML documents, each holding a
// run of whole rows (cut where TRowCutScanner finds a row's end) inside the
// start tags of the elements that stand around them in the text, and closed
// again after them. The parser then holds one piece at a time; offsets in a
// piece's document map back to offsets in the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "project/parsed_text.h"
#include "project/row_cuts.h"
#include "project/xml.h"

namespace lpj {

class TProjectPieces {
 public:
  // `text` is the parsed text (ParsedText); it must outlive the object. A
  // piece holds at least `pieceSize` bytes of it (the last one excepted),
  // and more only to end at a row's end.
  TProjectPieces(std::string_view text, size_t pieceSize);
  // The same for a text read as the pieces need it; `reader` must outlive
  // the object. Only the current piece and what was read past it are held.
  TProjectPieces(TParsedTextReader& reader, size_t pieceSize);

  // Parses the next piece into `document`; false when the text is read.
  // The document reads from memory of this object: it is read before the
  // next call, and let go before the object.
  // The parse result is pugixml's (a piece of a malformed text may fail
  // where the whole text fails elsewhere: the caller parses the whole text
  // again for the error it reports).
  bool Next(TXmlDocument& document, pugi::xml_parse_result& result);

  // The offset in the text of an offset in the current piece's document
  // (ElementOffset); -1 stays -1, and an offset in the added start tags
  // gives -1.
  std::ptrdiff_t TextOffset(std::ptrdiff_t pieceOffset) const;
  // The offsets in the text of the elements whose start tags stand in front
  // of the current piece (outermost first), and of those still open where
  // it ends.
  const std::vector<size_t>& OpenAtStart() const { return open_at_start_; }
  std::vector<size_t> OpenAtEnd() const;
  // The offset in the text that an offset in the current piece's document
  // is shifted by (TextOffset, for offsets past the added start tags).
  std::ptrdiff_t Shift() const { return static_cast<std::ptrdiff_t>(start_) - static_cast<std::ptrdiff_t>(prefix_); }
  // The current piece's own text (without the start and end tags added
  // around it).
  std::string_view PieceText() const { return std::string_view(buffer_).substr(prefix_, end_ - start_); }
  // The bytes of the start tags repeated in front of the current piece.
  size_t PrefixSize() const { return prefix_; }
  // Where the current piece starts and ends in the text.
  size_t PieceStart() const { return start_; }
  size_t PieceEnd() const { return end_; }

 private:
  // Appends about `size` more bytes of the text; false at its end.
  bool ReadMore(size_t size);

  std::function<bool(std::string&, size_t)> read_;
  std::string ahead_;      // text read but not yet in a piece, from ahead_at_
  size_t ahead_at_ = 0;
  bool text_ended_ = false;
  size_t piece_size_;
  TRowCutScanner scanner_;
  std::string buffer_;  // the piece as parsed: start tags, the text's bytes, end tags
  std::string parsed_;  // the copy of buffer_ that the document was parsed in
  size_t prefix_ = 0;   // the length of the start tags in front
  std::vector<size_t> open_at_start_;
  size_t start_ = 0;
  size_t end_ = 0;
  bool started_ = false;  // an empty text is one empty piece
};

}  // namespace lpj
