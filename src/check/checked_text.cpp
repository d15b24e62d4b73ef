#include "check/checked_text.h"

#include <array>
#include <cstdint>

#include "check/unicode.h"
#include "text/utf.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lpj {
namespace {

// The bytes that some reading looks for. Most texts hold none of them, so
// one pass over the text tells which readings can be skipped.
enum : unsigned { kPlaceholderSign = 1, kAmpersand = 2, kLineBreak = 4 };

constexpr std::array<uint8_t, 256> kSignificant = [] {
  std::array<uint8_t, 256> table{};
  table['%'] = table['{'] = kPlaceholderSign;
  table['&'] = kAmpersand;
  table['\n'] = table['\r'] = kLineBreak;
  return table;
}();

// The signs are ASCII, and a longer UTF-8 sequence has no byte below 0x80, so bytes can be
// compared without decoding. The vector path and the table must look for the same bytes, or the
// answer would depend on the length of the text.
unsigned SignificantBytesOf(std::string_view utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
#if defined(__SSE2__)
  // 16 bytes at a time; the last 16 may overlap the ones before.
  if (n >= 16) {
    const __m128i percent = _mm_set1_epi8('%'), brace = _mm_set1_epi8('{'), ampersand = _mm_set1_epi8('&');
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    __m128i signs = _mm_setzero_si128(), ampersands = _mm_setzero_si128(), breaks = _mm_setzero_si128();
    auto look = [&](const unsigned char* at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      signs = _mm_or_si128(signs, _mm_or_si128(_mm_cmpeq_epi8(v, percent), _mm_cmpeq_epi8(v, brace)));
      ampersands = _mm_or_si128(ampersands, _mm_cmpeq_epi8(v, ampersand));
      breaks = _mm_or_si128(breaks, _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    };
    for (size_t i = 0; i + 16 <= n; i += 16) look(p + i);
    // With 20 bytes the loop reads bytes 0 to 15 and this reads 4 to 19; bytes seen twice do no
    // harm, as the results are only OR-ed together.
    if (n % 16) look(p + n - 16);
    unsigned found = 0;
    if (_mm_movemask_epi8(signs)) found |= kPlaceholderSign;
    if (_mm_movemask_epi8(ampersands)) found |= kAmpersand;
    if (_mm_movemask_epi8(breaks)) found |= kLineBreak;
    return found;
  }
#endif
  unsigned found = 0;
  for (size_t i = 0; i < n; ++i) found |= kSignificant[p[i]];
  return found;
}

// Whether the text starts with white space, as BlankEndsOf reads it. Above
// U+007F only sequences led by C2, E1, E2 or E3 encode white space.
bool StartsWithWhiteSpace(std::string_view utf8) {
  const auto first = static_cast<unsigned char>(utf8[0]);
  if (first < 0x80) return IsWhiteSpace(first);
  if (first != 0xC2 && first != 0xE1 && first != 0xE2 && first != 0xE3) return false;
  return IsWhiteSpace(Utf8CodePointAt(utf8, 0).first);
}

// The white space at the ends and the final mark, as BlankEndsOf and
// FinalMarkOf read them, from one reading of the last character where it
// is not white space (nearly every text).
void ReadEnds(std::string_view utf8, TBlankEnds& blankEnds, TFinalMark& finalMark) {
  if (!utf8.empty()) {
    const auto [last, start] = Utf8CodePointBefore(utf8, utf8.size());
    if (!IsWhiteSpace(last)) {
      blankEnds = {StartsWithWhiteSpace(utf8), false};
      ReadFinalMark(utf8, last, start, finalMark);
      return;
    }
  }
  blankEnds = BlankEndsOf(utf8);
  finalMark = FinalMarkOf(utf8);
}

}  // namespace

void TCheckedText::Assign(std::string_view utf8) {
  const unsigned found = SignificantBytesOf(utf8);
  if (found & kPlaceholderSign) {
    ReadPlaceholders(utf8, Placeholders);
  } else {
    Placeholders.Format.clear();
    Placeholders.Java.clear();
  }
  AcceleratorMarks = found & kAmpersand ? CountAcceleratorMarks(utf8) : 0;
  ReadEnds(utf8, BlankEnds, FinalMark);
  ReadLines(utf8, Lines, (found & kLineBreak) != 0);
}

}  // namespace lpj
