// Conversions between UTF-8 and UTF-16 (the engine's wide strings).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace lpj {

// UTF-8 to UTF-16. Ill-formed bytes become U+FFFD. Three-byte sequences that
// encode a surrogate (as WideToUtf8 writes lone surrogates) come back as that
// surrogate, so lone surrogates survive a round trip.
std::u16string Utf8ToWide(std::string_view text);
// The same written into `out`, in the room it has.
void Utf8ToWide(std::string_view text, std::u16string& out);

// The code point whose encoding starts at byte `at` of `text` (not inside
// a sequence) and the bytes it takes, read as Utf8ToWide reads it: U+FFFD
// and 1 for an ill-formed byte. A pair of encoded surrogates is not joined.
// An ASCII byte is answered inline; Utf8SequenceAt reads the others.
std::pair<char32_t, size_t> Utf8SequenceAt(std::string_view text, size_t at);
inline std::pair<char32_t, size_t> Utf8CodePointAt(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte < 0x80 ? std::pair<char32_t, size_t>(byte, 1) : Utf8SequenceAt(text, at);
}

// The code point that ends at byte `end` of `text` (the end of the text or
// the start of a code point) and the byte it starts at, read as Utf8ToWide
// reads it, with a surrogate pair (also one encoded surrogate by surrogate)
// joined into one code point. Reads back at most two code points. An ASCII
// byte and a well-formed two- or three-byte character before `end` are
// answered inline; Utf8SequenceBefore reads the others.
std::pair<char32_t, size_t> Utf8SequenceBefore(std::string_view text, size_t end);
inline std::pair<char32_t, size_t> Utf8CodePointBefore(std::string_view text, size_t end) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char last = byte(end - 1);
  if (last < 0x80) return {last, end - 1};
  // Well-formed two- and three-byte characters (not surrogates, which may
  // pair) are read here.
  if (end >= 2 && (last & 0xC0) == 0x80) {
    const unsigned char second = byte(end - 2);
    if (second >= 0xC2 && second < 0xE0) return {((second & 0x1F) << 6) | (last & 0x3F), end - 2};
    if (end >= 3 && (second & 0xC0) == 0x80) {
      const unsigned char lead = byte(end - 3);
      if ((lead & 0xF0) == 0xE0 && lead != 0xED && (lead != 0xE0 || second >= 0xA0))
        return {((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (last & 0x3F), end - 3};
    }
  }
  return Utf8SequenceBefore(text, end);
}

// UTF-16 to UTF-8. A surrogate pair becomes one four-byte sequence; a lone
// surrogate is written as its own three-byte sequence.
std::string WideToUtf8(std::u16string_view text);

// Appends one code point as UTF-8: one to four bytes (a surrogate code
// point takes three, as WideToUtf8 writes a lone surrogate).
void AppendUtf8(std::string& out, char32_t c);

// Appends WideToUtf8(Utf8ToWide(text)): well-formed UTF-8 without encoded
// surrogates as it is, anything else through UTF-16.
void AppendUtf8RoundTrip(std::string& out, std::string_view text);

// The dictionary's UTF-8 form: every UTF-16 unit on its own, one to three
// bytes, so each half of a surrogate pair takes three bytes.
std::string WideToUnitUtf8(std::u16string_view text);

// True when WideToUnitUtf8(Utf8ToWide(text)) gives `text` back: well-formed
// UTF-8 of one- to three-byte sequences only.
bool IsUnitUtf8(std::string_view text);

}  // namespace lpj
