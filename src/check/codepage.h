// The code page check: in a code-page dictionary, a character that the
// language's code page cannot hold reaches the application as "?".
#pragma once

#include <string>
#include <string_view>

#include "check/check_messages.h"

namespace lpj {

// The characters that the conversion to `codePage` (0: the ANSI code page)
// writes as "?", other than "?" itself; characters that it drops (those
// after a NUL, invisible ones) are not among them. `written` is what the
// conversion gave for the text; without it, the text is converted here.
TCheckMessages CheckCodePage(std::string_view utf8, int codePage, std::string_view written);
TCheckMessages CheckCodePage(std::string_view utf8, int codePage);
// Those characters (a lone surrogate as itself), each once, in order.
std::u32string UnheldCharacters(std::string_view utf8, int codePage, std::string_view written);

}  // namespace lpj
