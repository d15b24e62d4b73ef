#include "text/line_escape.h"

#include <array>

#include "text/utf.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lpj {
namespace {

// The bytes LinePlainRunEnd lets through.
constexpr bool IsPlain(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '\\' && c != '"' && c != '&' && c != '\'' && c != '<' && c != '>';
}

constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (unsigned c = 0; c < 256; ++c) plain[c] = IsPlain(static_cast<unsigned char>(c));
  return plain;
}();

#if defined(__SSE2__)
// Bit i set when byte i of the sixteen at `p` is not plain.
unsigned StopMask(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  // Read as signed, a byte from 0x80 on is below 0x20 like a control character.
  __m128i stop = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), is(0x7F));
  stop = _mm_or_si128(stop, _mm_or_si128(is('\\'), is('"')));
  stop = _mm_or_si128(stop, _mm_or_si128(is('&'), is('\'')));
  stop = _mm_or_si128(stop, _mm_or_si128(is('<'), is('>')));
  return static_cast<unsigned>(_mm_movemask_epi8(stop));
}
#endif

// The backslash and `letter`: \r, \n, \t, or the start of \x and \u.
void AppendEscape(std::string& out, const TLineEscapes& escapes, char letter) {
  out += escapes.Backslash;
  out += letter;
}

// The escape and at least `digits` upper-case hexadecimal digits of
// `value`, as printf's "%0*X" writes them.
void AppendHexEscape(std::string& out, const TLineEscapes& escapes, char letter, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  AppendEscape(out, escapes, letter);
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// The character at `at`, which starts with a byte from 0x80 on.
size_t AppendNonAscii(std::string& out, std::string_view utf8, size_t at, const TLineEscapes& escapes) {
  const auto [c, length] = Utf8SequenceAt(utf8, at);
  if (length == 1)  // starts no character
    AppendHexEscape(out, escapes, 'x', static_cast<unsigned char>(utf8[at]), 2);
  else if (c <= 0x9F || c == 0x2028 || c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF) ||
           (escapes.AlsoEscaped != nullptr && escapes.AlsoEscaped(c)))
    AppendHexEscape(out, escapes, 'u', static_cast<unsigned>(c), 4);
  else
    out.append(utf8, at, length);
  return at + length;
}

}  // namespace

size_t LinePlainRunEnd(std::string_view text, size_t at) {
#if defined(__SSE2__)
  if (text.size() >= 16) {
    for (; at + 16 <= text.size(); at += 16)
      if (const unsigned stop = StopMask(text.data() + at)) return at + static_cast<size_t>(__builtin_ctz(stop));
    if (at >= text.size()) return at;
    // The last sixteen bytes, of which those from `at` on count.
    const size_t last = text.size() - 16;
    const unsigned stop = StopMask(text.data() + last) >> (at - last);
    return stop ? at + static_cast<size_t>(__builtin_ctz(stop)) : text.size();
  }
#endif
  while (at < text.size() && kPlain[static_cast<unsigned char>(text[at])]) ++at;
  return at;
}

size_t AppendLineEscape(std::string& out, std::string_view utf8, size_t at, const TLineEscapes& escapes) {
  const auto byte = static_cast<unsigned char>(utf8[at]);
  if (byte >= 0x80) return AppendNonAscii(out, utf8, at, escapes);
  switch (byte) {
    case '\\':
      out += escapes.Backslash;
      out += escapes.Backslash;
      break;
    case '"': out += escapes.Quote; break;
    case '\r': AppendEscape(out, escapes, 'r'); break;
    case '\n': AppendEscape(out, escapes, 'n'); break;
    case '\t': AppendEscape(out, escapes, 't'); break;
    default:
      if (byte < 0x20 || byte == 0x7F)
        AppendHexEscape(out, escapes, 'x', byte, 2);
      else
        out += static_cast<char>(byte);
  }
  return at + 1;
}

void AppendEscapedForLine(std::string& out, std::string_view utf8, const TLineEscapes& escapes) {
  for (size_t at = 0; at < utf8.size();) {
    const size_t run = LinePlainRunEnd(utf8, at);
    out.append(utf8.data() + at, run - at);
    if (run == utf8.size()) break;
    at = AppendLineEscape(out, utf8, run, escapes);
  }
}

std::string EscapeForLine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendEscapedForLine(out, utf8);
  return out;
}

}  // namespace lpj
