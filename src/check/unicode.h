// What the checks ask of Unicode.
#pragma once

namespace lpj {

// Unicode white space (the White_Space property): blanks, tabs, line breaks,
// no-break and ideographic spaces.
bool IsNonAsciiWhiteSpace(char32_t c);
inline bool IsWhiteSpace(char32_t c) {
  if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
  // No code point outside these has the property: the letters of most
  // scripts are answered here.
  if (c > 0xA0 && c != 0x1680 && (c < 0x2000 || c > 0x3000)) return false;
  return IsNonAsciiWhiteSpace(c);
}

}  // namespace lpj
