#include "text/message_text.h"

#include <gtest/gtest.h>

namespace lpj {
namespace {

TEST(ForMessage, CutsLongTextsAtACharacterBoundary) {
  EXPECT_EQ(ForMessage("Forms.TForm1.Caption"), "Forms.TForm1.Caption");
  EXPECT_EQ(ForMessage(std::string(200, 'a')), std::string(200, 'a'));
  EXPECT_EQ(ForMessage(std::string(201, 'a')), std::string(200, 'a') + "... (201 bytes)");
  // 'a' then two-byte characters: byte 200 is the first half of one, which
  // goes whole.
  std::string text = "a";
  for (int i = 0; i < 150; ++i) text += "\u00e9";
  std::string cut = ForMessage(text);
  EXPECT_EQ(cut, text.substr(0, 199) + "... (301 bytes)");
  EXPECT_EQ(ForMessage("\u4e2d\u6587", 4), "\u4e2d... (6 bytes)");
}

}  // namespace
}  // namespace lpj
