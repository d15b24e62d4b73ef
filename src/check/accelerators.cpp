// The accelerator check: a menu item or button keeps its keyboard shortcut.
#include "check/code_points.h"
#include "check/rules.h"

namespace lpj {
namespace {

// Marks are "&" before a character that is neither "&" nor white space;
// "&&" is a literal ampersand, and "Tom & Jerry" holds none.
size_t CountMarks(std::u32string_view text) {
  size_t marks = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'&' || i + 1 == text.size()) continue;
    if (text[i + 1] == U'&')
      ++i;
    else if (!IsWhiteSpace(text[i + 1]))
      ++marks;
  }
  return marks;
}

}  // namespace

TCheckMessages CheckAccelerators(std::u32string_view native, std::u32string_view translation) {
  const size_t a = CountMarks(native), b = CountMarks(translation);
  if (a == b) return {};
  return {"accelerators differ: the native text has " + std::to_string(a) + ", the translation " + std::to_string(b)};
}

}  // namespace lpj
