// Quoting texts for qdxdump's two outputs.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// A text for people: UTF-8 in double quotes; backslash, quote, control
// characters (\r \n \t \0, others as \xNN or \uNNNN), line separators and lone
// surrogates are escaped.
std::string DisplayQuoted(std::u16string_view text);

// The width of UTF-8 text on a terminal: East Asian wide characters count 2,
// combining marks 0.
size_t DisplayWidth(std::string_view utf8);

}  // namespace lpj
