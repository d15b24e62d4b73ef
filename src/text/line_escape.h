// Project text made safe for line-oriented outputs: a diagnostic line, a log
// event, a copied table row. Whatever a project holds, the result is one
// line that starts nothing of its own and reads the same on any terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lpj {

// `utf8` with every character that could break or disguise a line escaped
// as qdxdump shows it: \r, \n, \t; \xHH for the other C0 controls and DEL;
// \uHHHH for U+0080-U+009F, U+2028, U+2029 and an encoded lone surrogate;
// a backslash doubled, so that an escape can always be told from text. A
// byte that starts no UTF-8 character becomes \xHH.
std::string EscapeForLine(std::string_view utf8);

// How an escaped line is written out. The defaults give EscapeForLine;
// kLineInJson gives its text as the inside of a JSON string.
struct TLineEscapes {
  std::string_view Backslash = "\\";        // every backslash of the line
  std::string_view Quote = "\"";            // a double quote
  bool (*AlsoEscaped)(char32_t) = nullptr;  // more characters written as \uHHHH
};

// EscapeForLine's text is well-formed UTF-8 without controls, so inside a
// JSON string only its backslashes and quotes take an escape.
inline constexpr TLineEscapes kLineInJson{"\\\\", "\\\""};

// EscapeForLine(utf8), written as `escapes` says, appended to `out`.
void AppendEscapedForLine(std::string& out, std::string_view utf8, const TLineEscapes& escapes = {});

// The end of the run from `at` of bytes that every escaped line (also in
// JSON or HTML) holds as they are: printable ASCII other than \ " & ' < >.
// Read sixteen bytes at a time where SSE2 is at hand.
size_t LinePlainRunEnd(std::string_view text, size_t at);

// Appends the escaped form of the character at `at` of `utf8` (one that
// ends a plain run) and returns where the next character starts. & ' < >
// are appended as they are.
size_t AppendLineEscape(std::string& out, std::string_view utf8, size_t at, const TLineEscapes& escapes = {});

}  // namespace lpj
