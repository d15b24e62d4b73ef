#include "project/text_positions.h"

#include <bit>

namespace lpj {

TTextPositions::TTextPositions(std::string_view text)
    : size_(text.size()), lineEnds_(text.size() / 64 + 1), uncounted_(text.size() / 64 + 1) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t mark = text.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;
  for (size_t i = 0; i < mark; ++i) uncounted_[0] |= uint64_t{1} << i;
  for (size_t i = mark; i < text.size(); ++i) {
    const unsigned char b = bytes[i];
    if (b >= 0x80) {
      if ((b & 0xC0) == 0x80) uncounted_[i / 64] |= uint64_t{1} << (i % 64);
    } else if (b == '\n' || (b == '\r' && (i + 1 == text.size() || bytes[i + 1] != '\n'))) {
      lineEnds_[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  // Each block's counts: what came before it, and where its first line starts.
  blocks_.resize(lineEnds_.size() / kWordsPerBlock + 1);
  TBlock running;
  for (size_t w = 0; w < lineEnds_.size(); ++w) {
    if (w % kWordsPerBlock == 0) blocks_[w / kWordsPerBlock] = running;
    running.LineEnds += static_cast<uint64_t>(std::popcount(lineEnds_[w]));
    running.Uncounted += static_cast<uint64_t>(std::popcount(uncounted_[w]));
    if (lineEnds_[w]) running.LineStart = w * 64 + static_cast<uint64_t>(63 - std::countl_zero(lineEnds_[w])) + 1;
  }
}

uint64_t TTextPositions::CountBefore(const std::vector<uint64_t>& bits, uint64_t TBlock::*before, size_t end) const {
  const size_t word = end / 64;
  uint64_t count = blocks_[word / kWordsPerBlock].*before;
  for (size_t w = word - word % kWordsPerBlock; w < word; ++w) count += static_cast<uint64_t>(std::popcount(bits[w]));
  if (end % 64) count += static_cast<uint64_t>(std::popcount(bits[word] & ((uint64_t{1} << (end % 64)) - 1)));
  return count;
}

TTextPosition TTextPositions::Position(std::ptrdiff_t offset) const {
  if (offset < 0 || static_cast<size_t>(offset) > size_) return {};
  const size_t end = static_cast<size_t>(offset);
  // The line starts after the last line end before `end`: in the words of
  // its block before it, or as the block says.
  const size_t word = end / 64;
  const size_t first = word - word % kWordsPerBlock;
  uint64_t lineStart = blocks_[word / kWordsPerBlock].LineStart;
  for (size_t w = word + 1; w-- > first;) {
    uint64_t bits = lineEnds_[w];
    if (w == word) bits &= end % 64 ? (uint64_t{1} << (end % 64)) - 1 : 0;
    if (bits) {
      lineStart = w * 64 + static_cast<uint64_t>(63 - std::countl_zero(bits)) + 1;
      break;
    }
  }
  const uint64_t line = CountBefore(lineEnds_, &TBlock::LineEnds, end) + 1;
  const uint64_t uncounted =
      CountBefore(uncounted_, &TBlock::Uncounted, end) - CountBefore(uncounted_, &TBlock::Uncounted, lineStart);
  const uint64_t column = end - lineStart - uncounted + 1;
  return {static_cast<int>(line), static_cast<int>(column)};
}

std::vector<TTextPosition> TextPositions(std::string_view text, const std::vector<std::ptrdiff_t>& offsets) {
  TTextPositions index(text);
  std::vector<TTextPosition> positions;
  positions.reserve(offsets.size());
  for (std::ptrdiff_t offset : offsets) positions.push_back(index.Position(offset));
  return positions;
}

}  // namespace lpj
