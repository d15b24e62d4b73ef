#include "project/text_positions.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lpj {

namespace {

// Bits set in a word, without the library call that std::popcount becomes
// on the base x86-64 instruction set.
uint64_t Ones(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return (x * 0x0101010101010101ull) >> 56;
}

// For the 64 bytes at `p`: a bit for each continuation byte (10xxxxxx), each
// LF and, when `crs` (a text without CR needs no look), each CR.
struct TWordBits {
  uint64_t Continuation = 0, Lf = 0, Cr = 0;
};

#if defined(__SSE2__)
uint64_t Mask(__m128i m) { return static_cast<uint16_t>(_mm_movemask_epi8(m)); }

TWordBits BitsOf(const unsigned char* p, bool crs) {
  const __m128i continuationBelow = _mm_set1_epi8(-64);  // 0x80-0xBF are below as signed bytes
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  __m128i v[4];
  for (int k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
  auto bits = [&v](auto compare) {
    return Mask(compare(v[0])) | Mask(compare(v[1])) << 16 | Mask(compare(v[2])) << 32 | Mask(compare(v[3])) << 48;
  };
  TWordBits found;
  found.Continuation = bits([&](__m128i x) { return _mm_cmplt_epi8(x, continuationBelow); });
  found.Lf = bits([&](__m128i x) { return _mm_cmpeq_epi8(x, lf); });
  if (crs) found.Cr = bits([&](__m128i x) { return _mm_cmpeq_epi8(x, cr); });
  return found;
}
#else
TWordBits BitsOf(const unsigned char* p, bool) {
  TWordBits found;
  for (int k = 0; k < 64; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    if ((p[k] & 0xC0) == 0x80) found.Continuation |= bit;
    if (p[k] == '\n') found.Lf |= bit;
    if (p[k] == '\r') found.Cr |= bit;
  }
  return found;
}
#endif

}  // namespace

TTextPositions::TTextPositions(std::string_view text)
    : size_(text.size()), lineEnds_(text.size() / 64 + 1), uncounted_(text.size() / 64 + 1) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const bool crs = text.find('\r') != std::string_view::npos;
  blocks_.resize(lineEnds_.size() / kWordsPerBlock + 1);
  TBlock running;
  for (size_t w = 0; w < lineEnds_.size(); ++w) {
    TWordBits bits;
    if ((w + 1) * 64 <= size_) {
      bits = BitsOf(bytes + w * 64, crs);
    } else {  // the last bytes, copied into a word of their own
      unsigned char last[64] = {};
      std::memcpy(last, bytes + w * 64, size_ - w * 64);
      bits = BitsOf(last, crs);
    }
    if (w == 0 && text.substr(0, 3) == "\xef\xbb\xbf") bits.Continuation |= 7;  // the mark takes no column
    // A CR ends a line unless an LF follows it, here or in the next word.
    const bool lfNext = (w + 1) * 64 < size_ && bytes[(w + 1) * 64] == '\n';
    const uint64_t ends = bits.Lf | (bits.Cr & ~((bits.Lf >> 1) | (uint64_t{lfNext} << 63)));
    lineEnds_[w] = ends;
    uncounted_[w] = bits.Continuation;
    // Each block's counts: what came before it, and where its first line starts.
    if (w % kWordsPerBlock == 0) blocks_[w / kWordsPerBlock] = running;
    if (ends) {
      running.LineEnds += Ones(ends);
      running.LineStart = w * 64 + static_cast<uint64_t>(63 - std::countl_zero(ends)) + 1;
    }
    if (bits.Continuation) running.Uncounted += Ones(bits.Continuation);
  }
}

uint64_t TTextPositions::CountBefore(const std::vector<uint64_t>& bits, uint64_t TBlock::*before, size_t end) const {
  const size_t word = end / 64;
  uint64_t count = blocks_[word / kWordsPerBlock].*before;
  for (size_t w = word - word % kWordsPerBlock; w < word; ++w) count += Ones(bits[w]);
  if (end % 64) count += Ones(bits[word] & ((uint64_t{1} << (end % 64)) - 1));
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

void TTextCursor::FinishPart() { Advance(part_start_ + part_.size()); }

void TTextCursor::NextPart(std::string_view part) {
  FinishPart();
  // A CR that ended the last part ends a line unless an LF begins this one.
  if (cr_pending_ && !(part.size() > 0 && part[0] == '\n')) {
    ++line_;
    column_ = 1;
  } else if (cr_pending_) {
    ++column_;
  }
  cr_pending_ = false;
  part_start_ += part_.size();
  part_ = part;
}

void TTextCursor::Advance(size_t end) {
  static_assert(std::endian::native == std::endian::little, "the words below are read little-endian");
  const size_t partEnd = part_start_ + part_.size();
  end = std::min(end, partEnd);
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull, kLow = 0x7F7F7F7F7F7F7F7Full;
  // The high bit of each byte equal to `byte`.
  const auto equal = [](uint64_t word, unsigned char byte) {
    const uint64_t x = word ^ (kOnes * byte);
    return ~(((x & kLow) + kLow) | x | kLow);
  };
  // Counts a run of bytes without a CR whose LF and character-start bits
  // are given, in the order of the bytes: each LF ends a line, each other
  // byte that does not continue a character takes a column.
  const auto count = [this](uint64_t lf, uint64_t starts) {
    if (!lf) {
      column_ += static_cast<int>(Ones(starts));
      return;
    }
    line_ += static_cast<int>(Ones(lf));
    const int last = 63 - std::countl_zero(lf);
    column_ = 1 + static_cast<int>(last == 63 ? 0 : Ones(starts >> (last + 1)));
  };
  while (at_ < end) {
    // Past the byte order mark, 64 bytes at once as the index reads them,
    // or 8; a run with a CR is read a byte at a time.
    const auto* p = reinterpret_cast<const unsigned char*>(part_.data() + (at_ - part_start_));
    if (at_ >= 3 && end - at_ >= 64) {
      const TWordBits bits = BitsOf(p, true);
      if (!bits.Cr) {
        count(bits.Lf, ~bits.Continuation & ~bits.Lf);
        at_ += 64;
        continue;
      }
    }
    if (at_ >= 3 && end - at_ >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if (!(equal(word, '\r'))) {
        // Byte i's bit is the high bit of its own 8, 8i + 7.
        const uint64_t lf = equal(word, '\n');
        count(lf, (~word | (word << 1)) & kHigh & ~lf);
        at_ += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if (c == '\r') {
      if (at_ + 1 == partEnd) {
        cr_pending_ = true;  // the next part tells
      } else if (p[1] != '\n') {
        ++line_;
        column_ = 1;
      } else {
        ++column_;
      }
    } else if ((c & 0xC0) != 0x80 && !(at_ == 0 && part_.substr(0, 3) == "\xef\xbb\xbf")) {
      ++column_;  // a character starts: continuation bytes and the byte order mark take no column
    }
    ++at_;
  }
}

TTextPosition TTextCursor::Position(std::ptrdiff_t offset) {
  if (offset < 0 || static_cast<size_t>(offset) < at_ || static_cast<size_t>(offset) >= part_start_ + part_.size())
    return {};
  Advance(static_cast<size_t>(offset));
  return {line_, column_};
}

}  // namespace lpj
