/*
 * Folds both texts into new strings and compares those, with a shortcut past ICU for pure ASCII,
 * where only A to Z change.
 */
#include "text/casefold.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>


namespace lpj {

std::u16string FoldCase(std::u16string_view text) {
  bool ascii = true;
  for (char16_t c : text) {
    if (c >= 0x80) { ascii = false; break; }
  }
  std::u16string out(text);
  if (ascii) {
    for (char16_t& c : out)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return out;
  }
  // Full folding can grow a text (U+00DF becomes "ss"), at most threefold.
  out.assign(text.size() * 3 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                            static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
  // A text that ICU cannot fold comes back unchanged, so it then compares by its exact code units.
  if (U_FAILURE(status)) return std::u16string(text);
  // Cuts the unused tail: a lone U+00DF gets 4 units of room and keeps 2.
  out.resize(n);
  return out;
}

int CompareFolded(std::u16string_view a, std::u16string_view b) {
  return FoldCase(a).compare(FoldCase(b));
}

bool SameFolded(std::u16string_view a, std::u16string_view b) { return CompareFolded(a, b) == 0; }

}  // namespace lpj
