// Project text on a line of its own: nothing in a row name or a message
// can end the line, start another or hide behind an escape.
#include "text/line_escape.h"

#include <gtest/gtest.h>

#include "text/message_text.h"

namespace lpj {
namespace {

TEST(EscapeForLine, EscapesWhatCouldBreakOrForgeALine) {
  struct Case {
    std::string text, escaped;
  };
  const Case cases[] = {
      {"Forms.TForm1.Caption", "Forms.TForm1.Caption"},
      {"a\nb", "a\\nb"},
      {"a\rb", "a\\rb"},  // CR alone: a terminal returns to the line's start
      {"a\r\nb", "a\\r\\nb"},
      {"a\tb", "a\\tb"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x01\x1b[31m\x1f", "\\x01\\x1B[31m\\x1F"},
      {"a\x7f", "a\\x7F"},
      {"\xc2\x80\xc2\x85\xc2\x9b\xc2\x9f", "\\u0080\\u0085\\u009B\\u009F"},  // C1, NEL and CSI among them
      {"\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},                              // U+00A0 and é stay
      {"a\xe2\x80\xa8" "b\xe2\x80\xa9", "a\\u2028b\\u2029"},
      {"\xe2\x80\xae", "\xe2\x80\xae"},  // a bidi override is no line break
      {"\xed\xa0\x80", "\\uD800"},       // a lone surrogate as the engine writes it
      {"\xff\xc3(", "\\xFF\\xC3("},      // bytes that start no character
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"a\\nb", "a\\\\nb"},  // a backslash is doubled: "\n" typed is not a line feed
      {"Forms.T.b\ninjected.lpj:1:1: error: fake [xx]: bogus",
       "Forms.T.b\\ninjected.lpj:1:1: error: fake [xx]: bogus"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeForLine(c.text), c.escaped) << c.escaped;
}

TEST(EscapeForLine, MessagesAboutRowsAreEscapedAfterTheCut) {
  EXPECT_EQ(ForMessage("a\nb"), "a\\nb");
  std::string escaped;
  for (int i = 0; i < 200; ++i) escaped += "\\n";
  EXPECT_EQ(ForMessage(std::string(200, '\n') + "x"), escaped + "... (201 bytes)");
}

}  // namespace
}  // namespace lpj
