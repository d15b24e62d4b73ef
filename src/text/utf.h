// Conversions between UTF-8 and UTF-16 (the engine's wide strings).
#pragma once

#include <string>
#include <string_view>

namespace lpj {

// UTF-8 to UTF-16. Ill-formed bytes become U+FFFD. Three-byte sequences that
// encode a surrogate (as WideToUtf8 writes lone surrogates) come back as that
// surrogate, so lone surrogates survive a round trip.
std::u16string Utf8ToWide(std::string_view text);

// UTF-16 to UTF-8. A surrogate pair becomes one four-byte sequence; a lone
// surrogate is written as its own three-byte sequence.
std::string WideToUtf8(std::u16string_view text);

// Appends one code point as UTF-8: one to four bytes (a surrogate code
// point takes three, as WideToUtf8 writes a lone surrogate).
void AppendUtf8(std::string& out, char32_t c);

// The dictionary's UTF-8 form: every UTF-16 unit on its own, one to three
// bytes, so each half of a surrogate pair takes three bytes.
std::string WideToUnitUtf8(std::u16string_view text);

// True when WideToUnitUtf8(Utf8ToWide(text)) gives `text` back: well-formed
// UTF-8 of one- to three-byte sequences only.
bool IsUnitUtf8(std::string_view text);

}  // namespace lpj
