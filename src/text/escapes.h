// Small text helpers: the quotes around project texts, blanks, quoted fields
// and the "#" escapes. Byte and wide forms behave alike; the wide form works
// on UTF-16 units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lpj {

// Removes one pair of surrounding double quotes. A text of one character, or
// one that is not quoted at both ends, comes back unchanged; '""' gives "".
std::u16string StripDoubleQuotes(std::u16string_view text);
// The same on UTF-8 text, without a copy: a double quote is one byte and one
// UTF-16 unit, so the result is the wide form's, encoded.
std::string_view StripDoubleQuotes(std::string_view text);

// Tab, LF, CR and space; the wide form also the no-break space U+00A0.
bool IsBlank(char c);
bool IsBlank(char16_t c);

// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);
std::u16string TrimBlanks(std::u16string_view text);

// The text without the characters up to the space (U+0000 to U+0020) at
// either end: the project's codes and descriptions are read so.
std::string_view TrimControls(std::string_view text);
std::u16string_view TrimControls(std::u16string_view text);

// The quote character of a quote mode: ' for 1, " for 2, none (0) otherwise.
char16_t QuoteCharOf(uint8_t quoteMode);

// Makes doubled quote characters single: after each quote character the
// character that follows it is skipped, whatever it is. Modes without a quote
// character return the text unchanged.
std::string UnquoteText(std::string_view text, uint8_t quoteMode);
std::u16string UnquoteText(std::u16string_view text, uint8_t quoteMode);

// Decodes "#" escapes: "##" "#", "#0" NUL, "#C" CR, "#L" LF, "#T" tab, "#N" a
// line break chosen by newLineMode (0 LF, 1 CR, 2 LF CR, other CR LF); any
// other "#xy" is the character with the hexadecimal code xy, or "?" when xy
// is not a hexadecimal number. Escape letters are capitals only; a "#" at
// the very end is dropped.
std::string DecodeEscapedText(std::string_view text, uint8_t newLineMode);
std::u16string DecodeEscapedText(std::u16string_view text, uint8_t newLineMode);

}  // namespace lpj
