#include "text/utf.h"

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lpj {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes one sequence that does not start with an ASCII byte: the code
// point and the bytes it takes, or U+FFFD and 1 when it is ill-formed.
inline std::pair<char32_t, int> DecodeSequence(const unsigned char* p, const unsigned char* end) {
  unsigned char b = *p;
  int extra;
  char32_t c, min;
  if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; min = 0x80; }
  else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; min = 0x800; }
  else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; min = 0x10000; }
  else return {0xFFFD, 1};
  if (end - p <= extra) return {0xFFFD, 1};
  for (int i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return {0xFFFD, 1};
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF) return {0xFFFD, 1};
  return {c, extra + 1};
}

// The end of the run of ASCII bytes from `p`, read sixteen bytes at a time
// where SSE2 is at hand, else eight.
inline const unsigned char* AsciiRunEnd(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const auto other =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    if (other) return p + __builtin_ctz(other);
    p += 16;
  }
#endif
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080ull) break;
    p += 8;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

// Writes the UTF-16 of the sequence at `p` as DecodeSequence reads it.
inline void DecodeInto(const unsigned char*& p, const unsigned char* end, char16_t*& to) {
  auto [c, length] = DecodeSequence(p, end);
  if (c >= 0x10000) {
    c -= 0x10000;
    *to++ = static_cast<char16_t>(0xD800 + (c >> 10));
    *to++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    *to++ = static_cast<char16_t>(c);
  }
  p += length;
}

bool IsTwoByteLead(unsigned b) { return b >= 0xC2 && b < 0xE0; }
bool IsThreeByteLead(unsigned b) { return (b & 0xF0) == 0xE0; }

}  // namespace

std::u16string Utf8ToWide(std::string_view text) {
  std::u16string out;
  Utf8ToWide(text, out);
  return out;
}

void Utf8ToWide(std::string_view text, std::u16string& out) {
  // Never more units than bytes: written in place, then cut to size.
  if (out.size() < text.size()) out.resize(text.size());
  char16_t* to = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (*p < 0x80) {
#if defined(__SSE2__)
      // Sixteen bytes widened at once, of which the ASCII ones before the
      // first other byte are kept (the units stay within `out`, which has
      // as many as the text has bytes).
      if (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(bytes, zero));
        const auto other = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        const int ascii = other ? __builtin_ctz(other) : 16;
        p += ascii;
        to += ascii;
        continue;
      }
#else
      // A run of ASCII, eight bytes at a time while it lasts.
      while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) break;
        for (int i = 0; i < 8; ++i) to[i] = p[i];
        p += 8;
        to += 8;
      }
#endif
      while (p < end && *p < 0x80) *to++ = *p++;
      continue;
    }
    // Well-formed two- and three-byte sequences (all of Latin, Greek,
    // Cyrillic, Hebrew, Arabic, Thai and the CJK scripts) take a short path,
    // a word of one script at a time. What ends a run and is neither ASCII
    // nor the lead of the other length is read by DecodeSequence.
    if (IsTwoByteLead(*p)) {
      while (end - p > 1 && IsTwoByteLead(p[0]) && (p[1] & 0xC0) == 0x80) {
        *to++ = static_cast<char16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
      }
      if (p < end && *p >= 0x80 && !IsThreeByteLead(*p)) DecodeInto(p, end, to);
      continue;
    }
    if (IsThreeByteLead(*p)) {
      while (end - p > 2 && IsThreeByteLead(p[0]) && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80 &&
             (p[0] != 0xE0 || p[1] >= 0xA0)) {
        *to++ = static_cast<char16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        p += 3;
      }
      if (p < end && *p >= 0x80 && !IsTwoByteLead(*p)) DecodeInto(p, end, to);
      continue;
    }
    DecodeInto(p, end, to);
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

std::pair<char32_t, size_t> Utf8SequenceAt(std::string_view text, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
  auto [c, length] = DecodeSequence(p, reinterpret_cast<const unsigned char*>(text.data()) + text.size());
  return {c, static_cast<size_t>(length)};
}

// Every byte that is not a continuation byte starts a code point: a
// sequence that is cut short or broken is read as U+FFFD for its first byte
// alone. So the code point before `end` starts at the last such byte of the
// four before it, if read from there it ends at `end`; otherwise the byte
// before `end` is a continuation byte that no sequence took: U+FFFD.
std::pair<char32_t, size_t> Utf8SequenceBefore(std::string_view text, size_t end) {
  auto isContinuation = [&](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
  size_t start = end - 1;
  while (start > 0 && end - start < 4 && isContinuation(start)) --start;
  std::pair<char32_t, size_t> read{0xFFFD, end - 1};
  if (!isContinuation(start)) {
    auto [c, length] = Utf8CodePointAt(text, start);
    if (start + length == end) read = {c, start};
  }
  // A low surrogate after a high one: a pair.
  if (read.first >= 0xDC00 && read.first <= 0xDFFF && read.second > 0) {
    auto [high, highStart] = Utf8CodePointBefore(text, read.second);
    if (high >= 0xD800 && high <= 0xDBFF) return {0x10000 + ((high - 0xD800) << 10) + (read.first - 0xDC00), highStart};
  }
  return read;
}

void AppendUtf8RoundTrip(std::string& out, std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (*p < 0x80) {
      p = AsciiRunEnd(p, end);
      continue;
    }
    // Well-formed two- and three-byte sequences other than surrogates, a
    // word of one script at a time; what ends a run and is neither ASCII nor
    // the lead of the other length is judged by DecodeSequence.
    if (IsTwoByteLead(*p)) {
      while (end - p > 1 && IsTwoByteLead(p[0]) && (p[1] & 0xC0) == 0x80) p += 2;
      if (p == end || *p < 0x80 || IsThreeByteLead(*p)) continue;
    } else if (IsThreeByteLead(*p)) {
      while (end - p > 2 && IsThreeByteLead(p[0]) && p[0] != 0xED && (p[1] & 0xC0) == 0x80 &&
             (p[2] & 0xC0) == 0x80 && (p[0] != 0xE0 || p[1] >= 0xA0))
        p += 3;
      if (p == end || *p < 0x80 || IsTwoByteLead(*p)) continue;
    }
    auto [c, length] = DecodeSequence(p, end);
    if ((c == 0xFFFD && length == 1) || (c >= 0xD800 && c <= 0xDFFF)) {
      out += WideToUtf8(Utf8ToWide(text));
      return;
    }
    p += length;
  }
  out += text;
}

bool IsUnitUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (*p < 0x80) {
      p = AsciiRunEnd(p, end);
      continue;
    }
    auto [c, length] = DecodeSequence(p, end);
    if (c >= 0x10000 || (c == 0xFFFD && length == 1)) return false;
    p += length;
  }
  return true;
}

std::string WideToUtf8(std::u16string_view text) {
  // At most three bytes a unit (a pair takes four for two): written in
  // place, then cut to size.
  std::string out(text.size() * 3, '\0');
  char* to = out.data();
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      continue;
    }
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x800) {
      *to++ = static_cast<char>(0xC0 | (c >> 6));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *to++ = static_cast<char>(0xE0 | (c >> 12));
      *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *to++ = static_cast<char>(0xF0 | (c >> 18));
      *to++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

std::string WideToUnitUtf8(std::u16string_view text) {
  // At most three bytes a unit: written in place, then cut to size.
  std::string out(text.size() * 3, '\0');
  char* to = out.data();
  for (char16_t u : text) {
    if (u < 0x80) {
      *to++ = static_cast<char>(u);
    } else if (u < 0x800) {
      *to++ = static_cast<char>(0xC0 | (u >> 6));
      *to++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      *to++ = static_cast<char>(0xE0 | (u >> 12));
      *to++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace lpj
