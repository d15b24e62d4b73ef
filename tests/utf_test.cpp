#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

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

TEST(Utf, DecodesEverySequenceShape) {
  struct Case {
    std::string utf8;
    std::u16string wide;
  };
  const std::vector<Case> cases = {
      {"plain ASCII, longer than eight bytes", u"plain ASCII, longer than eight bytes"},
      {"1234567\xc3\xa9" "89", u"1234567\u00e9" "89"},        // non-ASCII at the end of an eight-byte block
      {"\xc2\x80\xdf\xbf", u"\u0080\u07ff"},                // two bytes, lowest and highest
      {"\xe0\xa0\x80\xef\xbf\xbf", u"\u0800\uffff"},        // three bytes, lowest and highest
      {"\xed\xa0\x80z", std::u16string(1, char16_t(0xD800)) + u"z"},  // an encoded surrogate survives
      {"\xf0\x9f\x98\x80", u"\U0001F600"},                    // four bytes: a pair
      {"\xc0\x80", u"\uFFFD\uFFFD"},                          // overlong: each byte replaced
      {"\xe0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"\xc3", u"\uFFFD"},                                    // cut short
      {"a\xe4\xb8", u"a\uFFFD\uFFFD"},
      {"\xe4\xb8" "a", u"\uFFFD\uFFFD" "a"},
      {"\x80\xbf", u"\uFFFD\uFFFD"},                          // stray continuation bytes
      {"\xf8\x88\x80\x80\x80", std::u16string(5, u'\uFFFD')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    // The dictionary's UTF-8 can be taken over as it is exactly when it
    // comes back unchanged.
    EXPECT_EQ(IsUnitUtf8(c.utf8), WideToUnitUtf8(Utf8ToWide(c.utf8)) == c.utf8) << c.utf8;
  }
}

// Utf8ToWide reads words of one script and runs of ASCII at once; it must
// give what reading one sequence at a time gives (Utf8SequenceAt, a pair
// for a code point past U+FFFF), whatever follows what, around the sixteen
// bytes that ASCII is widened by. The round trip and the unit check, which
// walk UTF-8 the same way, must agree with the way through UTF-16.
TEST(Utf, WideIsWhatReadingSequenceBySequenceGives) {
  const std::vector<std::string> pieces = {
      "a", " ", std::string(1, '\0'), "\x7f", "\xc3\xa9", "\xd0\x96\xd0\xb8", "\xe4\xb8\xad\xe6\x96\x87",
      "\xef\xbf\xbf", "\xed\x9f\xbf", "\xf0\x9f\x98\x80", "\xed\xa0\x80", "\xed\xb0\x80", "\xc0\xaf", "\xe0\x80\xaf", "\xc3", "\xe4\xb8", "\x80",
      "\xff", "\xf4\x90\x80\x80"};
  const auto bySequence = [](const std::string& text) {
    std::u16string wide;
    for (size_t at = 0; at < text.size();) {
      if (static_cast<unsigned char>(text[at]) < 0x80) {
        wide += static_cast<char16_t>(text[at++]);
        continue;
      }
      auto [c, length] = Utf8SequenceAt(text, at);
      if (c >= 0x10000)
        wide += {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
      else
        wide += static_cast<char16_t>(c);
      at += length;
    }
    return wide;
  };
  for (const std::string& first : pieces)
    for (const std::string& second : pieces)
      for (size_t lead : {0, 1, 14, 15, 16, 17}) {
        const std::string text = std::string(lead, 'x') + first + second + first + "yz";
        for (const std::string& shape : {text, text + std::string(20, 'q')}) {
          const std::u16string wide = Utf8ToWide(shape);
          ASSERT_EQ(wide, bySequence(shape)) << ::testing::PrintToString(shape);
          std::string roundTrip;
          AppendUtf8RoundTrip(roundTrip, shape);
          ASSERT_EQ(roundTrip, WideToUtf8(wide)) << ::testing::PrintToString(shape);
          ASSERT_EQ(IsUnitUtf8(shape), WideToUnitUtf8(wide) == shape) << ::testing::PrintToString(shape);
        }
      }
}

// Reading code points one at a time from the end (Utf8CodePointBefore)
// gives what Utf8ToWide gives, with a pair of surrogates joined, also where
// a pair was encoded surrogate by surrogate.
TEST(Utf, ReadsCodePointsBackward) {
  struct Case {
    std::string utf8;
    std::u32string codePoints;
  };
  const std::vector<Case> cases = {
      {"", U""},
      {"a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80.", U"a\u00e9\u4e2d\U0001F600."},
      {"\xed\xa0\x80z", std::u32string(1, 0xD800) + U"z"},                              // a lone surrogate
      {"\xed\xa0\xbd\xed\xb8\x80", U"\U0001F600"},                                     // a pair, encoded singly
      {"\xed\xa0\x80\xed\xa0\x80\xed\xb0\x80", std::u32string(1, 0xD800) + U"\U00010000"},  // high, high, low
      {"\xed\xa0\x80\xed\xb0\x80\xed\xb0\x80", U"\U00010000" + std::u32string(1, 0xDC00)},  // high, low, low
      {"\xc3", U"\uFFFD"},                                                                 // cut short
      {"a\xe4\xb8", U"a\uFFFD\uFFFD"},
      {"\x80\xbf.", U"\uFFFD\uFFFD."},                                                     // stray continuations
      {"\xc3\xa9\xa9", U"\u00e9\uFFFD"},                                                  // one continuation too many
      {"\xf0\x9f\x98\x80\x80\x80\x80\x80", U"\U0001F600\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\xc0\x80", U"\uFFFD\uFFFD"},                                                       // overlong
      {"\xf8\x88\x80\x80\x80", std::u32string(5, U'\uFFFD')},
  };
  for (const Case& c : cases) {
    std::u32string backward;
    for (size_t end = c.utf8.size(); end > 0;) {
      char32_t codePoint;
      std::tie(codePoint, end) = Utf8CodePointBefore(c.utf8, end);
      backward.insert(backward.begin(), codePoint);
    }
    EXPECT_EQ(backward, c.codePoints) << c.utf8;
  }
  // The inline reading gives what the full one gives, for every ending made
  // of bytes at the edges of the UTF-8 ranges.
  const std::string edges = "\x41\x7f\x80\x9f\xa0\xbf\xc0\xc1\xc2\xdf\xe0\xe1\xec\xed\xee\xef\xf0\xf4\xf5\xff";
  for (char a : edges)
    for (char b : edges)
      for (char c : edges)
        for (const std::string& text : {std::string{a, b, c}, std::string{'x', b, c}, std::string{c}}) {
          ASSERT_EQ(Utf8CodePointBefore(text, text.size()), Utf8SequenceBefore(text, text.size()))
              << ::testing::PrintToString(text);
        }
}

// The UTF-8 of a text's UTF-16, taken over where the text already is it;
// each text also after runs of ASCII around the eight bytes it is read by.
TEST(Utf, RoundTripThroughUtf16) {
  for (const std::string piece : {"", "plain", "\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80", "bad \xff byte", "cut \xe4\xb8",
                                  "\xed\xa0\xbd\xed\xb8\x80 an encoded pair", "lone \xed\xa0\x80", "\xc0\x80 overlong",
                                  "\xef\xbf\xbd", "\xf4\x90\x80\x80 past U+10FFFF"})
    for (size_t lead : {0, 7, 8, 9, 17}) {
      const std::string text = std::string(lead, 'a') + piece;
      std::string out = "x";
      AppendUtf8RoundTrip(out, text);
      EXPECT_EQ(out, "x" + WideToUtf8(Utf8ToWide(text))) << ::testing::PrintToString(text);
    }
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
