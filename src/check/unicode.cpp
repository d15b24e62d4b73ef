#include "check/unicode.h"

#include <unicode/uchar.h>

namespace lpj {

// Outside U+0080-U+00A0, U+1680 and U+2000-U+3000 no code point has the
// White_Space property (a property that Unicode keeps stable), so the
// letters of most scripts are answered without ICU.
bool IsNonAsciiWhiteSpace(char32_t c) {
  const bool mayBe = c <= 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x3000);
  return mayBe && u_isUWhiteSpace(static_cast<UChar32>(c));
}

}  // namespace lpj
