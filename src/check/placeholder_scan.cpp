/*
 * Scans a UTF-32 text in two separate passes, first for percent formats and then for numbered
 * braces. At each candidate character ReadFormat or ReadJava tries to parse a whole placeholder
 * and gives nothing when the syntax does not hold; the scan then moves on by one character, or
 * past the placeholder when it does hold. Braces are paired before the second pass, because
 * ReadJava needs to know where its own brace closes. Positions count elements of the UTF-32 text,
 * not bytes.
 */
#include "check/placeholders.h"

#include "check/code_points.h"

namespace lpj {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsFlag(char32_t c) {
  return c == U'-' || c == U'+' || c == U'#' || c == U'0' || c == U'\'' || c == U'I';
}

// The end of the run of digits that starts at `from`.
size_t SkipDigits(std::u32string_view text, size_t from) {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

// The cap is tested after each digit, so the arithmetic cannot overflow: value is at most 10^18
// before a step, and 10^19 + 9 still fits in 64 bits.
uint64_t ParseIndex(std::u32string_view digits) {
  uint64_t value = 0;
  for (char32_t digit : digits) {
    value = value * 10 + (digit - U'0');
    if (value > kLargestArgumentIndex) return kLargestArgumentIndex;
  }
  return value;
}

std::optional<TArgumentClass> ClassOfLetter(char32_t letter) {
  // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form, so "X" and "x"
  // share a case.
  switch (IsAsciiLetter(letter) ? (letter | 0x20) : 0) {
    case U'd': case U'i': case U'u': case U'o': case U'x': case U'c':
      return TArgumentClass::Integer;
    case U'e': case U'f': case U'g': case U'a':
      return TArgumentClass::Floating;
    case U's':
      return TArgumentClass::String;
    case U'p':
      return TArgumentClass::Pointer;
    case U'n':
      return TArgumentClass::LetterN;
    case U'm':
      return TArgumentClass::LetterM;
    default:
      return std::nullopt;
  }
}

// The length modifier at `from`, longest first: "hh" and "ll" before "h"
// and "l". None of its letters is a conversion letter.
size_t LengthModifierSize(std::u32string_view text, size_t from) {
  if (from >= text.size()) return 0;
  const char32_t c = text[from];
  if ((c == U'h' || c == U'l') && from + 1 < text.size() && text[from + 1] == c) return 2;
  switch (c) {
    case U'h': case U'l': case U'L': case U'q': case U'j': case U'z': case U't':
      return 1;
    default:
      return 0;
  }
}

// The format placeholder whose "%" is at `start`, if one starts there.
std::optional<TFormatPlaceholder> ReadFormat(std::u32string_view text, size_t start) {
  TFormatPlaceholder placeholder;
  size_t p = start + 1;
  const size_t digitsEnd = SkipDigits(text, p);
  // Leading digits are an index only when ":" or "$" follows; otherwise p stays where it is and
  // they are read again as flags and width. "%2$s" has index 2, while "%08d" has none: "0" is a
  // flag and "8" the width.
  if (digitsEnd > p && digitsEnd < text.size() && (text[digitsEnd] == U':' || text[digitsEnd] == U'$')) {
    placeholder.Index = ParseIndex(text.substr(p, digitsEnd - p));
    placeholder.DollarIndex = text[digitsEnd] == U'$';
    p = digitsEnd + 1;
  }
  while (p < text.size() && IsFlag(text[p])) ++p;
  if (p < text.size() && text[p] == U'*') {
    ++placeholder.Stars;
    ++p;
  } else {
    p = SkipDigits(text, p);
  }
  if (p < text.size() && text[p] == U'.') {
    ++p;
    if (p < text.size() && text[p] == U'*') {
      ++placeholder.Stars;
      ++p;
    } else {
      p = SkipDigits(text, p);
    }
  }
  const size_t lengthSize = LengthModifierSize(text, p);
  for (size_t i = 0; i < lengthSize; ++i) placeholder.Length += static_cast<char>(text[p + i]);
  p += lengthSize;
  if (p >= text.size()) return std::nullopt;
  const std::optional<TArgumentClass> argumentClass = ClassOfLetter(text[p]);
  if (!argumentClass) return std::nullopt;
  placeholder.Class = *argumentClass;
  placeholder.Position = start;
  placeholder.Text = text.substr(start, p + 1 - start);
  return placeholder;
}

// For each "{" of `text`, the position of the "}" that closes it (counting
// nested braces), or npos.
std::vector<size_t> ClosingBraces(std::u32string_view text) {
  std::vector<size_t> closing(text.size(), std::u32string_view::npos);
  // Holds the braces still open, so a "}" closes the innermost: in "{0,x,{a}}" position 5 gets 7
  // and position 0 gets 8. A "}" with nothing open is passed over.
  std::vector<size_t> open;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'{') {
      open.push_back(i);
    } else if (text[i] == U'}' && !open.empty()) {
      closing[open.back()] = i;
      open.pop_back();
    }
  }
  return closing;
}

// The Java placeholder whose "{" is at `start`, if one starts there;
// `close` is the position of the brace that closes it.
std::optional<TJavaPlaceholder> ReadJava(std::u32string_view text, size_t start, size_t close) {
  if (close == std::u32string_view::npos) return std::nullopt;
  TJavaPlaceholder placeholder;
  size_t p = start + 1;
  const size_t digitsEnd = SkipDigits(text, p);
  if (digitsEnd == p) return std::nullopt;
  placeholder.Index = ParseIndex(text.substr(p, digitsEnd - p));
  p = digitsEnd;
  if (p < close && text[p] == U',') {
    ++p;
    while (p < close && IsWhiteSpace(text[p])) ++p;
    while (p < close && IsAsciiLetter(text[p])) placeholder.Type += static_cast<char>(text[p++] | 0x20);
    if (placeholder.Type.empty()) return std::nullopt;
    while (p < close && IsWhiteSpace(text[p])) ++p;
    if (p < close && text[p] == U',') p = close;  // the style, up to the closing brace
  }
  // Anything left before the closing brace rules the placeholder out, so "{0 }" is plain text; a
  // style has already been jumped over unread.
  if (p != close) return std::nullopt;
  placeholder.Position = start;
  placeholder.Text = text.substr(start, close + 1 - start);
  return placeholder;
}

}  // namespace

TPlaceholders FindPlaceholders(std::u32string_view text) {
  TPlaceholders found;
  for (size_t i = 0; i < text.size();) {
    // Tested before ReadFormat, so "%%d" holds no placeholder, while "%%%d" still yields "%d".
    if (text[i] == U'%' && i + 1 < text.size() && text[i + 1] == U'%') {
      i += 2;  // a literal percent sign
    } else if (text[i] != U'%') {
      ++i;
    } else if (std::optional<TFormatPlaceholder> placeholder = ReadFormat(text, i)) {
      // The size is read before the move, which leaves Text unspecified.
      i += placeholder->Text.size();
      found.Format.push_back(std::move(*placeholder));
    } else {
      ++i;  // plain text
    }
  }
  if (text.find(U'{') == std::u32string_view::npos) return found;
  const std::vector<size_t> closing = ClosingBraces(text);
  for (size_t i = 0; i < text.size();) {
    std::optional<TJavaPlaceholder> placeholder;
    if (text[i] == U'{') placeholder = ReadJava(text, i, closing[i]);
    if (placeholder) {
      i += placeholder->Text.size();
      found.Java.push_back(std::move(*placeholder));
    } else {
      // A rejected "{" is passed alone, so "{a{0}}" still yields "{0}".
      ++i;
    }
  }
  return found;
}

}  // namespace lpj
