#include "project/project_pieces.h"

#include <algorithm>

namespace lpj {

namespace {

// How much of the text is read at a time.
constexpr size_t kReadSize = 64 * 1024;

}  // namespace

TProjectPieces::TProjectPieces(std::string_view text, size_t pieceSize)
    : read_([text, at = size_t{0}](std::string& into, size_t size) mutable {
        if (at >= text.size()) return false;
        const size_t n = std::min(size, text.size() - at);
        into.append(text.substr(at, n));
        at += n;
        return true;
      }),
      piece_size_(pieceSize == 0 ? 1 : pieceSize) {}

TProjectPieces::TProjectPieces(TParsedTextReader& reader, size_t pieceSize)
    : read_([&reader](std::string& into, size_t size) { return reader.Read(into, size); }),
      piece_size_(pieceSize == 0 ? 1 : pieceSize) {}

bool TProjectPieces::ReadMore(size_t size) {
  if (text_ended_) return false;
  if (ahead_at_ > 0) {
    ahead_.erase(0, ahead_at_);
    ahead_at_ = 0;
  }
  if (!read_(ahead_, size)) text_ended_ = true;
  return !text_ended_;
}

bool TProjectPieces::Next(TXmlDocument& document, pugi::xml_parse_result& result) {
  if (ahead_at_ == ahead_.size()) ReadMore(kReadSize);
  if (started_ && ahead_at_ == ahead_.size()) return false;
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
  size_t taken = 0;
  for (;;) {
    if (ahead_at_ == ahead_.size() && !ReadMore(kReadSize)) break;
    const size_t n = scanner_.Scan(std::string_view(ahead_).substr(ahead_at_));
    buffer_.append(ahead_, ahead_at_, n);
    ahead_at_ += n;
    taken += n;
    if (scanner_.AtRowEnd() && taken >= piece_size_) break;
  }
  end_ = start_ + taken;
  // Closed again where the piece ends before the text does.
  if (ahead_at_ == ahead_.size()) ReadMore(kReadSize);
  if (ahead_at_ < ahead_.size()) {
    const auto& open = scanner_.OpenElements();
    for (auto it = open.rbegin(); it != open.rend(); ++it) buffer_ += "</" + it->Name + ">";
  }
  // Parsed in a copy whose room is kept from piece to piece: the copy that
  // pugixml would make is new memory for each piece, its pages faulted in
  // again where the rows held meanwhile took the last one's place.
  document.reset();
  parsed_.assign(buffer_);
  result = document.load_buffer_inplace(parsed_.data(), parsed_.size(), kProjectParseOptions, pugi::encoding_utf8);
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
