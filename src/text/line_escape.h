// Project text made safe for line-oriented outputs: a diagnostic line, a log
// event, a copied table row. Whatever a project holds, the result is one
// line that starts nothing of its own and reads the same on any terminal.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// `utf8` with every character that could break or disguise a line escaped
// as qdxdump shows it: \r, \n, \t; \xHH for the other C0 controls and DEL;
// \uHHHH for U+0080-U+009F, U+2028, U+2029 and an encoded lone surrogate;
// a backslash doubled, so that an escape can always be told from text. A
// byte that starts no UTF-8 character becomes \xHH.
std::string EscapeForLine(std::string_view utf8);

}  // namespace lpj
