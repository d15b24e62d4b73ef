/*
 * Reduces a text to the class of its last character that is not white space and compares the
 * native text's class with the translation's. Marks of different scripts share a class, so "."
 * agrees with U+3002 in any language. The language code is consulted only where the classes
 * differ, for two exceptions.
 */
#include "check/punctuation.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "check/unicode.h"
#include "text/language_code.h"
#include "text/utf.h"

namespace lpj {
namespace {

TFinalClass ClassOf(char32_t c) {
  switch (c) {
    case U'.': case U'\u3002': case U'\uFF0E': case U'\u0964': case U'\u06D4': case U'\u1362': case U'\u0589':
      return TFinalClass::FullStop;
    case U':': case U'\uFF1A': case U'\uFE55':
      return TFinalClass::Colon;
    case U'?': case U'\uFF1F': case U'\u061F': case U'\u037E':
      return TFinalClass::Question;
    case U'!': case U'\uFF01':
      return TFinalClass::Exclamation;
    case U'\u2026': case U'\u22EF':
      return TFinalClass::Ellipsis;
    default:
      return TFinalClass::None;
  }
}

template <size_t N>
bool IsOneOf(std::string_view language, const std::array<std::string_view, N>& codes) {
  return std::find(codes.begin(), codes.end(), language) != codes.end();
}

// Thai, Lao, Khmer and Burmese end a sentence without a full stop.
bool EndsSentencesBare(std::string_view language) {
  return IsOneOf(language, std::array<std::string_view, 9>{"th", "tha", "lo", "lao", "km", "khm", "my", "mya", "bur"});
}

// Greek asks with ";", which is often typed as the semicolon U+003B.
bool IsGreek(std::string_view language) { return IsOneOf(language, std::array<std::string_view, 3>{"el", "ell", "gre"}); }

// Not symmetric: a Thai translation may drop the native full stop, but one that adds a full stop
// is still reported.
bool Agree(const TFinalMark& native, const TFinalMark& translation, std::string_view languageCode) {
  if (native.Class == translation.Class) return true;
  if (native.Class == TFinalClass::FullStop && translation.Class == TFinalClass::None)
    return EndsSentencesBare(SplitLanguageCode(languageCode).Language);
  // U+003B has class None, so it is recognized by its text; the Greek question mark U+037E already
  // agrees by class.
  if (native.Class == TFinalClass::Question && translation.Text() == U";") return IsGreek(SplitLanguageCode(languageCode).Language);
  return false;
}

std::string Quoted(std::u32string_view text) {
  std::string quoted = "\"";
  for (char32_t c : text) AppendUtf8(quoted, c);
  return quoted + "\"";
}

}  // namespace

// Read from the end: white space, then the last other character and, when
// it is a full stop, the two before it.
TFinalMark FinalMarkOf(std::string_view utf8) {
  size_t end = utf8.size();
  // White space as the start value lets the loop read at least one character; an empty or blank
  // text keeps it and gets the default mark.
  char32_t last = U' ';
  while (end > 0 && IsWhiteSpace(last)) std::tie(last, end) = Utf8CodePointBefore(utf8, end);
  if (IsWhiteSpace(last)) return {};
  TFinalMark mark;
  ReadFinalMark(utf8, last, end, mark);
  return mark;
}

void ReadFinalMark(std::string_view utf8, char32_t last, size_t end, TFinalMark& mark) {
  mark.Class = ClassOf(last);
  mark.Characters[0] = last;
  // Text() reads only Size characters, so what an earlier text left in the other two does no harm.
  mark.Size = 1;
  if (mark.Class != TFinalClass::FullStop || end == 0) return;
  auto [second, secondStart] = Utf8CodePointBefore(utf8, end);
  // With ".." there is no third character to read, so it stays a full stop of size 1.
  if (ClassOf(second) != TFinalClass::FullStop || secondStart == 0) return;
  const char32_t first = Utf8CodePointBefore(utf8, secondStart).first;
  if (ClassOf(first) != TFinalClass::FullStop) return;
  // "Wait..." thus gets the class of U+2026, and the two agree.
  mark = {TFinalClass::Ellipsis, {first, second, last}, 3};
}

TCheckMessages CheckPunctuation(const TFinalMark& a, const TFinalMark& b, std::string_view languageCode) {
  if (Agree(a, b, languageCode)) return {};
  // Class None can still carry a character, such as a final letter, so only the side with a mark
  // is quoted.
  if (b.Class == TFinalClass::None) return {"the native text ends with " + Quoted(a.Text()) + ", the translation does not"};
  if (a.Class == TFinalClass::None) return {"the translation ends with " + Quoted(b.Text()) + ", the native text does not"};
  return {"the native text ends with " + Quoted(a.Text()) + ", the translation with " + Quoted(b.Text())};
}

}  // namespace lpj
