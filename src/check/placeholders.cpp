#include "check/placeholders.h"

#include "check/unicode.h"
#include "text/utf.h"

namespace lpj {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsFlag(char c) {
  return c == '-' || c == '+' || c == '#' || c == '0' || c == '\'' || c == 'I';
}

// The end of the run of white space that starts at `from`, before `end`.
size_t SkipWhiteSpace(std::string_view text, size_t from, size_t end) {
  while (from < end) {
    const auto [c, length] = Utf8CodePointAt(text, from);
    if (!IsWhiteSpace(c)) break;
    from += length;
  }
  return from;
}

// The end of the run of digits that starts at `from`.
size_t SkipDigits(std::string_view text, size_t from) {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

uint64_t ParseIndex(std::string_view digits) {
  uint64_t value = 0;
  for (char digit : digits) {
    value = value * 10 + (digit - '0');
    if (value > kLargestArgumentIndex) return kLargestArgumentIndex;
  }
  return value;
}

std::optional<TArgumentClass> ClassOfLetter(char letter) {
  switch (IsAsciiLetter(letter) ? (letter | 0x20) : 0) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'c':
      return TArgumentClass::Integer;
    case 'e': case 'f': case 'g': case 'a':
      return TArgumentClass::Floating;
    case 's':
      return TArgumentClass::String;
    case 'p':
      return TArgumentClass::Pointer;
    case 'n':
      return TArgumentClass::LetterN;
    case 'm':
      return TArgumentClass::LetterM;
    default:
      return std::nullopt;
  }
}

// The length modifier at `from`, longest first: "hh" and "ll" before "h"
// and "l". None of its letters is a conversion letter.
size_t LengthModifierSize(std::string_view text, size_t from) {
  if (from >= text.size()) return 0;
  const char c = text[from];
  if ((c == 'h' || c == 'l') && from + 1 < text.size() && text[from + 1] == c) return 2;
  switch (c) {
    case 'h': case 'l': case 'L': case 'q': case 'j': case 'z': case 't':
      return 1;
    default:
      return 0;
  }
}

// The format placeholder whose "%" is at `start`, if one starts there.
std::optional<TFormatPlaceholder> ReadFormat(std::string_view text, size_t start) {
  TFormatPlaceholder placeholder;
  size_t p = start + 1;
  const size_t digitsEnd = SkipDigits(text, p);
  if (digitsEnd > p && digitsEnd < text.size() && (text[digitsEnd] == ':' || text[digitsEnd] == '$')) {
    placeholder.Index = ParseIndex(text.substr(p, digitsEnd - p));
    placeholder.DollarIndex = text[digitsEnd] == '$';
    p = digitsEnd + 1;
  }
  while (p < text.size() && IsFlag(text[p])) ++p;
  if (p < text.size() && text[p] == '*') {
    ++placeholder.Stars;
    ++p;
  } else {
    p = SkipDigits(text, p);
  }
  if (p < text.size() && text[p] == '.') {
    ++p;
    if (p < text.size() && text[p] == '*') {
      ++placeholder.Stars;
      ++p;
    } else {
      p = SkipDigits(text, p);
    }
  }
  const size_t lengthSize = LengthModifierSize(text, p);
  placeholder.Length = text.substr(p, lengthSize);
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
std::vector<size_t> ClosingBraces(std::string_view text) {
  std::vector<size_t> closing(text.size(), std::string_view::npos);
  std::vector<size_t> open;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      open.push_back(i);
    } else if (text[i] == '}' && !open.empty()) {
      closing[open.back()] = i;
      open.pop_back();
    }
  }
  return closing;
}

// The Java placeholder whose "{" is at `start`, if one starts there;
// `close` is the position of the brace that closes it.
std::optional<TJavaPlaceholder> ReadJava(std::string_view text, size_t start, size_t close) {
  if (close == std::string_view::npos) return std::nullopt;
  TJavaPlaceholder placeholder;
  size_t p = start + 1;
  const size_t digitsEnd = SkipDigits(text, p);
  if (digitsEnd == p) return std::nullopt;
  placeholder.Index = ParseIndex(text.substr(p, digitsEnd - p));
  p = digitsEnd;
  if (p < close && text[p] == ',') {
    ++p;
    p = SkipWhiteSpace(text, p, close);
    while (p < close && IsAsciiLetter(text[p])) placeholder.Type += static_cast<char>(text[p++] | 0x20);
    if (placeholder.Type.empty()) return std::nullopt;
    p = SkipWhiteSpace(text, p, close);
    if (p < close && text[p] == ',') p = close;  // the style, up to the closing brace
  }
  if (p != close) return std::nullopt;
  placeholder.Position = start;
  placeholder.Text = text.substr(start, close + 1 - start);
  return placeholder;
}

}  // namespace

TPlaceholders FindPlaceholders(std::string_view text) {
  TPlaceholders found;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      i += 2;  // a literal percent sign
    } else if (text[i] != '%') {
      ++i;
    } else if (std::optional<TFormatPlaceholder> placeholder = ReadFormat(text, i)) {
      i += placeholder->Text.size();
      found.Format.push_back(std::move(*placeholder));
    } else {
      ++i;  // plain text
    }
  }
  if (text.find('{') == std::string_view::npos) return found;
  const std::vector<size_t> closing = ClosingBraces(text);
  for (size_t i = 0; i < text.size();) {
    std::optional<TJavaPlaceholder> placeholder;
    if (text[i] == '{') placeholder = ReadJava(text, i, closing[i]);
    if (placeholder) {
      i += placeholder->Text.size();
      found.Java.push_back(std::move(*placeholder));
    } else {
      ++i;
    }
  }
  return found;
}

}  // namespace lpj
