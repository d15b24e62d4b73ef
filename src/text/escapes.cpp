/*
 * Cleans up raw text fields: strips outer quotes, trims either end, makes doubled quotes single
 * and decodes "#" escapes. Nearly every operation is one template over the character type, and the
 * public overloads only pick its byte or UTF-16 form. The work goes code unit by code unit and
 * keeps no state between calls. That suits UTF-8 too, since the ASCII characters looked for do not
 * occur inside a multi-byte sequence.
 */
#include "text/escapes.h"

#include <type_traits>

namespace lpj {
namespace {

template <class Char>
bool IsBlankUnit(Char c) {
  return c == Char('\t') || c == Char('\n') || c == Char('\r') || c == Char(' ');
}

template <class String, class View>
String Trim(View text) {
  // The second loop stops at `first`, so a text of blanks alone gives an empty string.
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return String(text.substr(first, last - first));
}

template <class String, class View>
String Unquote(View text, uint8_t quoteMode) {
  using Char = typename String::value_type;
  char16_t quote = QuoteCharOf(quoteMode);
  // Modes without a quote character must leave here, or NUL would be taken for the quote and the
  // character after it lost.
  if (quote == 0) return String(text);
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // With mode 2, a""b becomes a"b, while a"b loses its b. A quote at the very end moves i beyond
    // size(), which the < in the loop condition tolerates.
    if (text[i] == static_cast<Char>(quote)) ++i;  // skip the doubling character
  }
  return out;
}

// Value of one hexadecimal digit, or -1.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

template <class String, class View>
String Decode(View text, uint8_t newLineMode) {
  using Char = typename String::value_type;
  if (text.find(Char('#')) == View::npos) return String(text);
  String out;
  // Enough for any result: an escape takes at least two characters and gives at most two (#N as CR
  // LF).
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    Char c = text[i];
    if (c != Char('#')) {
      out += c;
      continue;
    }
    if (i + 1 == text.size()) break;  // a trailing "#" is dropped
    Char e = text[++i];
    // These cases win over hexadecimal: "#09" is NUL followed by "9", and a code starting with C
    // needs a small c, as in "#c9".
    switch (e) {
      case Char('#'): out += Char('#'); break;
      case Char('0'): out += Char(0); break;
      case Char('C'): out += Char('\r'); break;
      case Char('L'): out += Char('\n'); break;
      case Char('T'): out += Char('\t'); break;
      case Char('N'):
        switch (newLineMode) {
          case 0: out += Char('\n'); break;
          case 1: out += Char('\r'); break;
          case 2: out += Char('\n'); out += Char('\r'); break;
          default: out += Char('\r'); out += Char('\n'); break;
        }
        break;
      default: {
        // One or two hexadecimal digits (fewer only at the end of the text).
        int value = HexDigit(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(e)));
        // "#41" gives 4 * 16 + 1 = 65, "A"; a final "#4" gives 4. The second character is consumed
        // even when it is no digit, so "#4Z" becomes a single "?".
        if (i + 1 < text.size()) {
          int low = HexDigit(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(text[++i])));
          value = (value < 0 || low < 0) ? -1 : value * 16 + low;
        }
        out += value < 0 ? Char('?') : static_cast<Char>(value);
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::u16string StripDoubleQuotes(std::u16string_view text) {
  // The length test keeps a lone quote, which is both front and back, from being stripped.
  if (text.size() > 1 && text.front() == u'"' && text.back() == u'"')
    return std::u16string(text.substr(1, text.size() - 2));
  return std::u16string(text);
}

std::string_view StripDoubleQuotes(std::string_view text) {
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// Byte 0xA0 is no blank here: in UTF-8 it can be the tail of a letter, which trimming would cut
// apart.
bool IsBlank(char c) { return IsBlankUnit(c); }
bool IsBlank(char16_t c) { return IsBlankUnit(c) || c == u'\u00a0'; }

std::string TrimBlanks(std::string_view text) { return Trim<std::string>(text); }

template <class View>
View TrimControlsOf(View text) {
  using Unit = std::make_unsigned_t<typename View::value_type>;
  // Without the unsigned cast, bytes from 0x80 on would be negative where char is signed and be
  // trimmed as controls.
  auto control = [](auto c) { return static_cast<Unit>(c) <= 0x20; };
  size_t first = 0, last = text.size();
  while (first < last && control(text[first])) ++first;
  while (last > first && control(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string_view TrimControls(std::string_view text) { return TrimControlsOf(text); }
std::u16string_view TrimControls(std::u16string_view text) { return TrimControlsOf(text); }
std::u16string TrimBlanks(std::u16string_view text) { return Trim<std::u16string>(text); }

char16_t QuoteCharOf(uint8_t quoteMode) {
  switch (quoteMode) {
    case 1: return u'\'';
    case 2: return u'"';
    default: return 0;
  }
}

std::string UnquoteText(std::string_view text, uint8_t quoteMode) {
  return Unquote<std::string>(text, quoteMode);
}
std::u16string UnquoteText(std::u16string_view text, uint8_t quoteMode) {
  return Unquote<std::u16string>(text, quoteMode);
}

std::string DecodeEscapedText(std::string_view text, uint8_t newLineMode) {
  return Decode<std::string>(text, newLineMode);
}
std::u16string DecodeEscapedText(std::u16string_view text, uint8_t newLineMode) {
  return Decode<std::u16string>(text, newLineMode);
}

}  // namespace lpj
