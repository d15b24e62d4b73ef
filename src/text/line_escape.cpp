/*
 * Rewrites text so that control characters, line separators and broken UTF-8 show as visible
 * escapes, copying runs of plain ASCII whole and examining the rest one character at a time.
 */
#include "text/line_escape.h"

#include <cstdio>

#include "text/utf.h"

namespace lpj {
namespace {

void AppendHex(std::string& out, const char* format, unsigned value) {
  // Holds the longest result, a backslash, "u" and four digits, plus the NUL; callers pass no
  // value above 0xFFFF.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

}  // namespace

std::string EscapeForLine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // A run of printable ASCII other than the backslash goes as it is.
    size_t end = i;
    while (end < utf8.size() && utf8[end] >= 0x20 && utf8[end] < 0x7F && utf8[end] != '\\') ++end;
    if (end > i) {
      out.append(utf8, i, end - i);
      i = end;
      continue;
    }
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0x80) {
      const auto [c, length] = Utf8SequenceAt(utf8, i);
      if (length == 1)  // starts no character
        AppendHex(out, "\\x%02X", byte);
      else if (c <= 0x9F || c == 0x2028 || c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF))
        AppendHex(out, "\\u%04X", static_cast<unsigned>(c));
      else
        out.append(utf8, i, length);
      i += length;
      continue;
    }
    switch (byte) {
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F)
          AppendHex(out, "\\x%02X", byte);
        else
          out += static_cast<char>(byte);
    }
    ++i;
  }
  return out;
}

}  // namespace lpj
