// JSON string literals (RFC 8259), the one way every JSON this project
// writes quotes a text: the report, qdxdump --json and its --diff.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lpj {

// The text in double quotes: quote, backslash and control characters
// escaped (\b \f \n \r \t, the others as \u00XX), everything else as UTF-8;
// a lone surrogate, which has no UTF-8 form, becomes a \uXXXX escape.
std::string JsonQuoted(std::u16string_view text);

// The same for UTF-8 text, read as Utf8ToWide reads it (ill-formed bytes
// become U+FFFD).
std::string JsonString(std::string_view utf8);
// JsonString(utf8) appended to `out`.
void AppendJsonString(std::string& out, std::string_view utf8);

// The end of the run of bytes from `at` that a JSON string holds as they
// are: ASCII that is neither a control character, '"' nor '\\'. Read
// sixteen bytes at a time where SSE2 is at hand, else eight.
size_t JsonPlainRunEnd(std::string_view text, size_t at);

}  // namespace lpj
