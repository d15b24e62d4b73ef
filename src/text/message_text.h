// Names and values from an input file, cut to a length that an error
// message can carry (a row name can be megabytes long).
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// The UTF-8 text itself when it has at most `limit` bytes; else its first
// bytes up to a character boundary, "...", and the full length in bytes.
// Escaped as EscapeForLine does: a message stays one line.
std::string ForMessage(std::string_view utf8, size_t limit = 200);

// A sentence made a clause: its first letter lower case (ASCII only).
std::string LowerFirst(std::string_view sentence);

}  // namespace lpj
