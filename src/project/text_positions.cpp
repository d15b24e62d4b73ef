#include "project/text_positions.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/line_feeds.h"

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
// LF and each CR, as far as asked for (a text without CR needs no look for
// one; counting lines needs no continuation bytes).
struct TWordBits {
  uint64_t Continuation = 0, Lf = 0, Cr = 0;
};
constexpr unsigned kContinuation = 1, kLf = 2, kCr = 4;

#if defined(__SSE2__)
uint64_t Mask(__m128i m) { return static_cast<uint16_t>(_mm_movemask_epi8(m)); }

TWordBits BitsOf(const unsigned char* p, unsigned wanted) {
  const __m128i continuationBelow = _mm_set1_epi8(-64);  // 0x80-0xBF are below as signed bytes
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  __m128i v[4];
  for (int k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
  auto bits = [&v](auto compare) {
    return Mask(compare(v[0])) | Mask(compare(v[1])) << 16 | Mask(compare(v[2])) << 32 | Mask(compare(v[3])) << 48;
  };
  TWordBits found;
  if (wanted & kContinuation) found.Continuation = bits([&](__m128i x) { return _mm_cmplt_epi8(x, continuationBelow); });
  if (wanted & kLf) found.Lf = bits([&](__m128i x) { return _mm_cmpeq_epi8(x, lf); });
  if (wanted & kCr) found.Cr = bits([&](__m128i x) { return _mm_cmpeq_epi8(x, cr); });
  return found;
}
#else
TWordBits BitsOf(const unsigned char* p, unsigned wanted) {
  TWordBits found;
  for (int k = 0; k < 64; ++k) {
    const uint64_t bit = uint64_t{1} << k;
    if ((wanted & kContinuation) && (p[k] & 0xC0) == 0x80) found.Continuation |= bit;
    if ((wanted & kLf) && p[k] == '\n') found.Lf |= bit;
    if ((wanted & kCr) && p[k] == '\r') found.Cr |= bit;
  }
  return found;
}
#endif

// The bits of the `size` bytes at `p` (up to 64; missing ones read as zeros).
TWordBits BitsOfSome(const unsigned char* p, size_t size, unsigned wanted) {
  if (size >= 64) return BitsOf(p, wanted);
  unsigned char some[64] = {};
  std::memcpy(some, p, size);
  return BitsOf(some, wanted);
}

}  // namespace

TTextPositions::TTextPositions(std::string_view text)
    : size_(text.size()), lineEnds_(text.size() / 64 + 1), uncounted_(text.size() / 64 + 1) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned wanted = kContinuation | kLf | (text.find('\r') != std::string_view::npos ? kCr : 0);
  blocks_.resize(lineEnds_.size() / kWordsPerBlock + 1);
  TBlock running;
  for (size_t w = 0; w < lineEnds_.size(); ++w) {
    TWordBits bits;
    if ((w + 1) * 64 <= size_) {
      bits = BitsOf(bytes + w * 64, wanted);
    } else {  // the last bytes, copied into a word of their own
      unsigned char last[64] = {};
      std::memcpy(last, bytes + w * 64, size_ - w * 64);
      bits = BitsOf(last, wanted);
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

void TTextCursor::NextPart(std::string_view part) {
  FinishPart();
  part_ = part;
  if (part.empty()) return;  // the next part still tells about a CR before it
  // Where this part starts: after the last, where a CR that ended it ends a
  // line unless an LF begins this part (the CR then took a column).
  start_ = cr_pending_ && part[0] != '\n' ? TTextPosition{end_.Line + 1, 1} : end_;
  cr_pending_ = false;
  part_start_ = text_size_;
  crs_ = part.find('\r') != std::string_view::npos;
  mark_ = first_ && part.substr(0, 3) == "\xef\xbb\xbf";
  first_ = false;
  finished_ = false;
  at_ = 0;
  line_ = start_.Line;
  line_start_ = 0;
  line_started_ = false;
}

void TTextCursor::FinishPart() {
  if (finished_) return;
  Advance(part_.size());
  end_ = {line_, Column(part_.size())};
  cr_pending_ = part_.back() == '\r';
  text_size_ += part_.size();
  part_ = {};
  finished_ = true;
}

void TTextCursor::Advance(size_t end) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(part_.data());
  if (!crs_ && at_ < end) {
    // Without a CR, every line end is an LF: counted, and the last one found.
    if (const size_t count = CountLineFeeds(part_.substr(at_, end - at_))) {
      line_ += static_cast<int>(count);
      line_start_ = static_cast<size_t>(
          static_cast<const unsigned char*>(memrchr(bytes + at_, '\n', end - at_)) - bytes) + 1;
      line_started_ = true;
    }
    at_ = end;
    return;
  }
  while (at_ < end) {
    const size_t size = std::min<size_t>(64, end - at_);
    const TWordBits bits = BitsOfSome(bytes + at_, size, kLf | (crs_ ? kCr : 0));
    // A CR ends a line unless an LF follows it; one that ends the part is
    // left to the next part.
    const size_t next = at_ + size;
    const bool lfNext = next == part_.size() || bytes[next] == '\n';
    const uint64_t crs = bits.Cr & ~((bits.Lf >> 1) | (uint64_t{lfNext} << (size - 1)));
    const uint64_t ends = bits.Lf | crs;
    if (ends) {
      line_ += static_cast<int>(Ones(ends));
      line_start_ = at_ + static_cast<size_t>(63 - std::countl_zero(ends)) + 1;
      line_started_ = true;
    }
    at_ = next;
  }
}

int TTextCursor::Column(size_t end) const {
  // The characters before `end` on its line: the bytes that do not
  // continue a character (nor are the byte order mark).
  const auto* bytes = reinterpret_cast<const unsigned char*>(part_.data());
  const size_t from = line_started_ ? line_start_ : 0;
  uint64_t characters = 0;
  for (size_t at = from; at < end; at += 64) {
    const size_t size = std::min<size_t>(64, end - at);
    const uint64_t counted = size == 64 ? ~uint64_t{0} : (uint64_t{1} << size) - 1;
    characters += Ones(~BitsOfSome(bytes + at, size, kContinuation).Continuation & counted);
  }
  if (mark_ && from == 0 && end > 0) --characters;  // the mark's first byte
  return static_cast<int>(line_started_ ? 1 + characters : start_.Column + characters);
}

TTextPosition TTextCursor::Position(std::ptrdiff_t offset) {
  if (finished_ || offset < 0 || static_cast<size_t>(offset) < part_start_ ||
      static_cast<size_t>(offset) >= part_start_ + part_.size())
    return {};
  const size_t end = static_cast<size_t>(offset) - part_start_;
  if (end < at_) {  // behind the last one asked for: from the part's start
    at_ = 0;
    line_ = start_.Line;
    line_started_ = false;
  }
  Advance(end);
  return {line_, Column(end)};
}

}  // namespace lpj
