/*
 * Makes UTF-16 text printable inside quotes and measures how many terminal columns UTF-8 text
 * fills. Quote copies complete surrogate pairs itself, so the callback in DisplayQuoted sees
 * single units and may treat a surrogate as a lone one. DisplayWidth joins pairs in the same way,
 * but needs the code point to ask ICU for its properties.
 */
#include "tools/escape.h"

#include <unicode/uchar.h>

#include <cstdio>

#include "text/utf.h"

namespace lpj {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string UnitEscape(char16_t u) {
  // Backslash, "u", four digits and the closing NUL take 7 bytes.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(u));
  return buffer;
}

// Walks the text by code point; `escape` returns the escape for a code point
// (lone surrogates included) or an empty string to keep it as UTF-8.
template <typename Escape>
std::string Quote(std::u16string_view text, Escape escape) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      out += WideToUtf8(text.substr(i, 2));
      ++i;
      continue;
    }
    std::string escaped = escape(u);
    out += escaped.empty() ? WideToUtf8(text.substr(i, 1)) : escaped;
  }
  return out + "\"";
}

}  // namespace

std::string DisplayQuoted(std::u16string_view text) {
  return Quote(text, [](char16_t u) -> std::string {
    switch (u) {
      case u'\\': return "\\\\";
      case u'"': return "\\\"";
      case u'\r': return "\\r";
      case u'\n': return "\\n";
      case u'\t': return "\\t";
      case u'\0': return "\\0";
      default: break;
    }
    // Control characters without a short form are made visible, such as 0x1B as \x1B.
    if (u < 0x20 || u == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(u));
      return buffer;
    }
    if ((u >= 0x80 && u <= 0x9F) || u == 0x2028 || u == 0x2029 || IsHigh(u) || IsLow(u)) return UnitEscape(u);
    return {};
  });
}

size_t DisplayWidth(std::string_view utf8) {
  size_t width = 0;
  std::u16string text = Utf8ToWide(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    UChar32 c = text[i];
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    int8_t type = u_charType(c);
    // Marks drawn over the character before them and format characters take no column.
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) continue;
    int eaw = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    width += (eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH) ? 2 : 1;
  }
  return width;
}

}  // namespace lpj
