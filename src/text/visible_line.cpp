/*
 * Makes text fit to show on a single line by escaping it first, then spelling out the direction
 * controls that escaping leaves in.
 */
#include "text/visible_line.h"

#include <cstdio>

#include "text/line_escape.h"
#include "text/utf.h"

namespace lpj {

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string VisibleLine(std::string_view utf8) {
  const std::string line = EscapeForLine(utf8);  // well-formed UTF-8 from here on
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size();) {
    const auto [c, length] = Utf8CodePointAt(line, i);
    if (IsBidiControl(c)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.append(line, i, length);
    }
    i += length;
  }
  return out;
}

}  // namespace lpj
