// The single checks behind CheckTranslation. Each reads what it compares
// from a text once (a native text serves all its translations) and then
// compares a native text's reading with a translation's: no messages when
// the two agree. The readings take UTF-8 and look only at the bytes they
// need; ill-formed bytes count as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/placeholders.h"

namespace lpj {

using TCheckMessages = std::vector<std::string>;

// Sets `placeholders` to those of the text.
void ReadPlaceholders(std::string_view utf8, TPlaceholders& placeholders);
TCheckMessages CheckPlaceholders(const TPlaceholders& native, const TPlaceholders& translation);

// Marks are "&" before a character that is neither "&" nor white space;
// "&&" is a literal ampersand, and "Tom & Jerry" holds none.
size_t CountAcceleratorMarks(std::string_view utf8);
TCheckMessages CheckAccelerators(size_t nativeMarks, size_t translationMarks);

struct TBlankEnds {
  bool Starts = false;  // the text starts with white space
  bool Ends = false;    // and ends with it
};
TBlankEnds BlankEndsOf(std::string_view utf8);
TCheckMessages CheckWhitespace(TBlankEnds native, TBlankEnds translation);

enum class TFinalClass { None, FullStop, Colon, Question, Exclamation, Ellipsis };
struct TFinalMark {
  TFinalClass Class = TFinalClass::None;
  // The last character that is not white space; three for "...".
  char32_t Characters[3] = {};
  size_t Size = 0;
  std::u32string_view Text() const { return {Characters, Size}; }
};
TFinalMark FinalMarkOf(std::string_view utf8);
TCheckMessages CheckPunctuation(const TFinalMark& native, const TFinalMark& translation,
                                std::string_view languageCode);

// Line breaks are CR LF, LF and CR alone, each one break.
struct TLines {
  size_t Breaks = 0;
  std::vector<size_t> BlankLines;  // numbered from 1, in order: empty or white space only
};
// `hasLineBreak`: whether the text holds a CR or an LF (the caller has
// looked; TCheckedText reads every byte it needs in one pass).
void ReadLines(std::string_view utf8, TLines& lines, bool hasLineBreak);
TCheckMessages CheckLines(const TLines& native, const TLines& translation);

// The characters that the conversion to `codePage` (0: the ANSI code page)
// writes as "?", other than "?" itself; characters that it drops (those
// after a NUL, invisible ones) are not among them. `written` is what the
// conversion gave for the text; without it, the text is converted here.
TCheckMessages CheckCodePage(std::string_view utf8, int codePage, std::string_view written);
TCheckMessages CheckCodePage(std::string_view utf8, int codePage);
// Those characters (a lone surrogate as itself), each once, in order.
std::u32string UnheldCharacters(std::string_view utf8, int codePage, std::string_view written);

}  // namespace lpj
