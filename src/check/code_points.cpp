/*
 * Converts between UTF-8 and code points by way of UTF-16, joining surrogate pairs in one
 * direction and splitting them in the other, and asks ICU what counts as white space.
 */
#include "check/code_points.h"

#include <unicode/uchar.h>

#include "text/utf.h"

namespace lpj {

std::u32string DecodeCodePoints(std::string_view utf8) {
  const std::u16string units = Utf8ToWide(utf8);
  std::u32string text;
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      text += 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else {
      text += unit;
    }
  }
  return text;
}

std::string EncodeCodePoints(std::u32string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      // A lone surrogate goes through as its own unit; a value above 0x10FFFF becomes U+FFFD.
      units += c < 0x10000 ? static_cast<char16_t>(c) : u'\uFFFD';
    }
  }
  return WideToUtf8(units);
}

bool IsWhiteSpace(char32_t c) { return c <= 0x10FFFF && u_isUWhiteSpace(static_cast<UChar32>(c)); }

}  // namespace lpj
