// The punctuation check: a sentence, question or label of the native text
// ends with the same kind of mark in the translation, in that script's form.
#pragma once

#include <cstddef>
#include <string_view>

#include "check/check_messages.h"

namespace lpj {

enum class TFinalClass { None, FullStop, Colon, Question, Exclamation, Ellipsis };
struct TFinalMark {
  TFinalClass Class = TFinalClass::None;
  // The last character that is not white space; three for "...".
  char32_t Characters[3] = {};
  size_t Size = 0;
  std::u32string_view Text() const { return {Characters, Size}; }
};
TFinalMark FinalMarkOf(std::string_view utf8);
// Sets `mark` to the same for a text whose last character that is not
// white space is `last`, which starts at byte `start` (in place: a mark
// returned and then copied costs a stall at every text).
void ReadFinalMark(std::string_view utf8, char32_t last, size_t start, TFinalMark& mark);
TCheckMessages CheckPunctuation(const TFinalMark& native, const TFinalMark& translation,
                                std::string_view languageCode);

}  // namespace lpj
