#include "text/line_feeds.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lpj {

size_t CountLineFeeds(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t count = 0, at = 0;
#if defined(__SSE2__)
  // Each lane counts its LFs down from zero for up to 255 rounds, then the
  // lanes are summed.
  const __m128i lf = _mm_set1_epi8('\n');
  while (size - at >= 16) {
    __m128i lanes = _mm_setzero_si128();
    for (int round = 0; round < 255 && size - at >= 16; ++round, at += 16)
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), lf));
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; at < size; ++at) count += p[at] == '\n';
  return count;
}

}  // namespace lpj
