/*
 * Counts the shortcut marks of a text by hopping from one "&" to the next with memchr, and
 * compares two such counts; a mark that moves to another letter makes no difference.
 */
#include "check/accelerators.h"

#include <cstring>

#include "check/unicode.h"
#include "text/utf.h"

namespace lpj {

size_t CountAcceleratorMarks(std::string_view text) {
  size_t marks = 0;
  // "&" is one byte and never part of a longer sequence.
  for (size_t i = 0; i < text.size(); ++i) {
    const void* found = std::memchr(text.data() + i, '&', text.size() - i);
    if (!found) break;
    i = static_cast<size_t>(static_cast<const char*>(found) - text.data());
    if (i + 1 == text.size()) break;
    // The second "&" is stepped over as well, so "&&&File" gives one mark.
    if (text[i + 1] == '&')
      ++i;
    else if (!IsWhiteSpace(Utf8CodePointAt(text, i + 1).first))
      ++marks;
  }
  return marks;
}

TCheckMessages CheckAccelerators(size_t a, size_t b) {
  if (a == b) return {};
  return {"accelerators differ: the native text has " + std::to_string(a) + ", the translation " + std::to_string(b)};
}

}  // namespace lpj
