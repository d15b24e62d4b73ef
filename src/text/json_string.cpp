#include "text/json_string.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/utf.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lpj {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUnitEscape(std::string& out, char16_t u) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
  out += buffer;
}

}  // namespace

std::string JsonQuoted(std::u16string_view text) {
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    switch (u) {
      case u'\\': out += "\\\\"; continue;
      case u'"': out += "\\\""; continue;
      case u'\b': out += "\\b"; continue;
      case u'\f': out += "\\f"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      default: break;
    }
    if (u < 0x20) {
      AppendUnitEscape(out, u);
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUnitEscape(out, u);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out + "\"";
}

namespace {

// The bytes of a well-formed UTF-8 sequence of a code point above U+007F
// that is not a surrogate, starting at `at`; 0 for anything else.
size_t WellFormedSequence(std::string_view utf8, size_t at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[at + k]); };
  const auto follows = [&](size_t k) { return at + k < utf8.size() && (byte(k) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!follows(1) || !follows(2)) return 0;
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!follows(1) || !follows(2) || !follows(3)) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// Appends the escape of an ASCII character that needs one; false when it
// stands as it is.
bool AppendAsciiEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\\': out += "\\\\"; return true;
    case '"': out += "\\\""; return true;
    case '\b': out += "\\b"; return true;
    case '\f': out += "\\f"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default: break;
  }
  if (c >= 0x20) return false;
  AppendUnitEscape(out, c);
  return true;
}

}  // namespace

size_t JsonPlainRunEnd(std::string_view text, size_t at) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
  while (at + 16 <= text.size()) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    // Read as signed, a byte from 0x80 on is below 0x20 like a control character.
    const __m128i stop =
        _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (found) return at + static_cast<size_t>(__builtin_ctz(found));
    at += 16;
  }
#endif
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  const auto has = [](uint64_t word, unsigned char byte) {
    const uint64_t x = word ^ (kOnes * byte);
    return (x - kOnes) & ~x & kHigh;
  };
  while (at + 8 <= text.size()) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    // High bit set, below 0x20, a quote or a backslash: one of them is here.
    if ((word | ((word - kOnes * 0x20) & ~word)) & kHigh || has(word, '"') || has(word, '\\')) break;
    at += 8;
  }
  while (at < text.size()) {
    const unsigned char next = static_cast<unsigned char>(text[at]);
    if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') break;
    ++at;
  }
  return at;
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  // Well-formed UTF-8 (nearly every text) is quoted in place: ASCII as it
  // is or escaped, each other sequence copied, which is what the UTF-16
  // detour would write for it. Ill-formed bytes and encoded surrogates take
  // that detour.
  const size_t start = out.size();
  out += '"';
  size_t at = 0;
  while (at < utf8.size()) {
    const size_t run = JsonPlainRunEnd(utf8, at);
    out.append(utf8.data() + at, run - at);
    at = run;
    if (at == utf8.size()) break;
    const unsigned char c = static_cast<unsigned char>(utf8[at]);
    if (c < 0x80) {
      AppendAsciiEscape(out, c);
      ++at;
      continue;
    }
    const size_t size = WellFormedSequence(utf8, at);
    if (size == 0) {
      out.resize(start);
      out += JsonQuoted(Utf8ToWide(utf8));
      return;
    }
    out.append(utf8.data() + at, size);
    at += size;
  }
  out += '"';
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  AppendJsonString(out, utf8);
  return out;
}

}  // namespace lpj
