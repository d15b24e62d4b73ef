// What the checks ask of Unicode.
#pragma once

namespace lpj {

// Unicode white space (the White_Space property): blanks, tabs, line breaks,
// no-break and ideographic spaces.
bool IsNonAsciiWhiteSpace(char32_t c);
inline bool IsWhiteSpace(char32_t c) {
  return c < 0x80 ? c == U' ' || (c >= U'\t' && c <= U'\r') : IsNonAsciiWhiteSpace(c);
}

}  // namespace lpj
