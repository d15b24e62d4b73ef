// The white space check: leading and trailing blanks and line breaks are
// usually layout, which the translation has to keep.
#include "check/code_points.h"
#include "check/rules.h"

namespace lpj {
namespace {

// One message when exactly one of the texts has white space at `end`
// ("starts" or "ends").
void Compare(bool native, bool translation, const char* end, TCheckMessages& messages) {
  if (native == translation) return;
  const std::string with = native ? "the native text" : "the translation";
  const std::string without = native ? "the translation" : "the native text";
  messages.push_back(with + " " + end + " with white space, " + without + " does not");
}

}  // namespace

TCheckMessages CheckWhitespace(std::u32string_view native, std::u32string_view translation) {
  auto starts = [](std::u32string_view t) { return !t.empty() && IsWhiteSpace(t.front()); };
  auto ends = [](std::u32string_view t) { return !t.empty() && IsWhiteSpace(t.back()); };
  TCheckMessages messages;
  Compare(starts(native), starts(translation), "starts", messages);
  Compare(ends(native), ends(translation), "ends", messages);
  return messages;
}

}  // namespace lpj
