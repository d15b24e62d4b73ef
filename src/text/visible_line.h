// Project text made safe for a line that a reader looks at: EscapeForLine,
// and the bidirectional controls shown too, so that no text can reorder
// what stands around it (a row name that turns a message around, a code
// that hides its own end).
#pragma once

#include <string>
#include <string_view>

#include "text/line_escape.h"

namespace lpj {

// True for the characters that embed, override or isolate a direction or
// mark one: U+061C, U+200E, U+200F, U+202A-U+202E and U+2066-U+2069.
bool IsBidiControl(char32_t c);

// EscapeForLine's escapes with the bidirectional controls escaped too.
inline constexpr TLineEscapes kVisibleLine{"\\", "\"", IsBidiControl};

// EscapeForLine(utf8) with every bidirectional control written as \uHHHH
// too, as the desktop program shows them.
std::string VisibleLine(std::string_view utf8);
// VisibleLine(utf8) appended to `out`.
void AppendVisibleLine(std::string& out, std::string_view utf8);

}  // namespace lpj
