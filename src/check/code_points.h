// The checks work in code points: the texts decoded once from UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// UTF-8 to code points. Ill-formed bytes become U+FFFD; an encoded lone
// surrogate stays that surrogate (as Utf8ToWide gives it).
std::u32string DecodeCodePoints(std::string_view utf8);

// Code points back to UTF-8, for the texts that a message quotes.
std::string EncodeCodePoints(std::u32string_view text);

// Unicode white space (the White_Space property): blanks, tabs, line breaks,
// no-break and ideographic spaces.
bool IsWhiteSpace(char32_t c);

}  // namespace lpj
