#include "check/unicode.h"

#include <unicode/uchar.h>

namespace lpj {

// No code point after U+3000 (the ideographic space) has the White_Space
// property, so most letters of the CJK scripts are answered without ICU.
bool IsNonAsciiWhiteSpace(char32_t c) { return c <= 0x3000 && u_isUWhiteSpace(static_cast<UChar32>(c)); }

}  // namespace lpj
