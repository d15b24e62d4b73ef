#include <gtest/gtest.h>

#include "text/casefold.h"
#include "text/codepage.h"
#include "text/utf.h"

using namespace lpj;

TEST(Utf, RoundTripsSupplementaryAndLoneSurrogates) {
  std::u16string text = u"a\u00e9\u4e2d\U0001F600";
  text += char16_t(0xD800);  // lone high surrogate
  text += u'z';
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
  EXPECT_EQ(WideToUtf8(u"\U0001F600").size(), 4u);
  EXPECT_EQ(WideToUnitUtf8(u"\U0001F600").size(), 6u);
  EXPECT_EQ(Utf8ToWide("a\xff" "b"), u"a\uFFFDb");
}

TEST(CodePage, PlainPairReplacesWhatTheCodePageCannotHold) {
  EXPECT_EQ(WideToAnsi(u"caf\u00e9 \u4e2d", 1252), "caf\xe9 ?");
  EXPECT_EQ(AnsiToWide("\xcf\xf0\xe8", 1251), u"\u041f\u0440\u0438");
  EXPECT_EQ(WideToAnsi(u"\u0100", 1252), "?");  // no best fit to 'A'
  EXPECT_EQ(AnsiToWide(std::string("ab\0cd", 5), 1252), u"ab");
  EXPECT_EQ(AnsiToWide("", 1252), u"");
}

TEST(CaseFold, FoldsFullyAndKeepsSeparators) {
  EXPECT_TRUE(SameFolded(u"Stra\u00dfe", u"STRASSE"));
  EXPECT_TRUE(SameFolded(u"\u0414\u0430", u"\u0434\u0410"));
  EXPECT_FALSE(SameFolded(u"a\u007fb", u"ab"));
}
