#include "project/project_pieces.h"

namespace lpj {

TProjectPieces::TProjectPieces(std::string_view text, size_t pieceSize)
    : text_(text), piece_size_(pieceSize == 0 ? 1 : pieceSize) {}

bool TProjectPieces::Next(TXmlDocument& document, pugi::xml_parse_result& result) {
  if (started_ && end_ >= text_.size()) return false;
  started_ = true;
  start_ = end_;
  // The elements open at the start stand around the piece.
  buffer_.clear();
  open_at_start_.clear();
  for (const TRowCutScanner::TOpenElement& open : scanner_.OpenElements()) {
    buffer_ += open.StartTag;
    open_at_start_.push_back(open.Offset);
  }
  prefix_ = buffer_.size();
  size_t at = start_;
  while (at < text_.size()) {
    at += scanner_.Scan(text_.substr(at));
    if (scanner_.AtRowEnd() && at - start_ >= piece_size_) break;
  }
  end_ = at;
  buffer_.append(text_.substr(start_, end_ - start_));
  // Closed again where the piece ends before the text does.
  if (end_ < text_.size()) {
    const auto& open = scanner_.OpenElements();
    for (auto it = open.rbegin(); it != open.rend(); ++it) buffer_ += "</" + it->Name + ">";
  }
  result = document.load_buffer(buffer_.data(), buffer_.size(), kProjectParseOptions, pugi::encoding_utf8);
  return true;
}

std::ptrdiff_t TProjectPieces::TextOffset(std::ptrdiff_t pieceOffset) const {
  if (pieceOffset < static_cast<std::ptrdiff_t>(prefix_)) return -1;
  return static_cast<std::ptrdiff_t>(start_) + (pieceOffset - static_cast<std::ptrdiff_t>(prefix_));
}

std::vector<size_t> TProjectPieces::OpenAtEnd() const {
  std::vector<size_t> offsets;
  for (const TRowCutScanner::TOpenElement& open : scanner_.OpenElements()) offsets.push_back(open.Offset);
  return offsets;
}

}  // namespace lpj
