/*
 * Escapes text for one displayed line by handing AppendEscapedForLine the kVisibleLine set, which
 * calls back into IsBidiControl.
 */
#include "text/visible_line.h"

namespace lpj {

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string VisibleLine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendVisibleLine(out, utf8);
  return out;
}

void AppendVisibleLine(std::string& out, std::string_view utf8) { AppendEscapedForLine(out, utf8, kVisibleLine); }

}  // namespace lpj
