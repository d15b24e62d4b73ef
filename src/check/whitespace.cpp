#include "check/whitespace.h"

#include "check/unicode.h"
#include "text/utf.h"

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

TBlankEnds BlankEndsOf(std::string_view utf8) {
  if (utf8.empty()) return {};
  return {IsWhiteSpace(Utf8CodePointAt(utf8, 0).first), IsWhiteSpace(Utf8CodePointBefore(utf8, utf8.size()).first)};
}

TCheckMessages CheckWhitespace(TBlankEnds native, TBlankEnds translation) {
  TCheckMessages messages;
  Compare(native.Starts, translation.Starts, "starts", messages);
  Compare(native.Ends, translation.Ends, "ends", messages);
  return messages;
}

}  // namespace lpj
