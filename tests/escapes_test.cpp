#include <gtest/gtest.h>

#include <string>

#include "text/escapes.h"

using namespace lpj;

namespace {

// Byte strings of these tables hold ASCII (and escaped bytes); widening unit
// by unit gives the same text in the wide form.
std::u16string Widen(const std::string& s) {
  std::u16string out;
  for (unsigned char c : s) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace

TEST(StripDoubleQuotes, RemovesOnePairOnly) {
  struct Case {
    std::u16string text, expected;
  } cases[] = {
      {u"\"Hello\"", u"Hello"},  {u"\"\"", u""},          {u"\"", u"\""},
      {u"\"open", u"\"open"},    {u"close\"", u"close\""}, {u"", u""},
      {u"\"\"\"\"", u"\"\""},    {u"\"a\"b\"", u"a\"b"},   {u"'single'", u"'single'"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripDoubleQuotes(c.text), c.expected) << "text size " << c.text.size();
}

TEST(Blanks, ByteAndWideForms) {
  for (char c : {'\t', '\n', '\r', ' '}) EXPECT_TRUE(IsBlank(c)) << int(c);
  for (char c : {'\0', '\v', '\f', 'a', '\xa0'}) EXPECT_FALSE(IsBlank(c)) << int(c);
  EXPECT_TRUE(IsBlank(u'\u00a0'));
  EXPECT_FALSE(IsBlank(u'\u2003'));

  EXPECT_EQ(TrimBlanks(" \t\r\n a b \n"), "a b");
  EXPECT_EQ(TrimBlanks("\xa0x\xa0"), "\xa0x\xa0");  // a byte 0xA0 is no blank
  EXPECT_EQ(TrimBlanks(u"\u00a0 x y\u00a0\t"), u"x y");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks(u""), u"");
}

TEST(UnquoteText, SkipsTheCharacterAfterEachQuote) {
  struct Case {
    std::string text;
    uint8_t mode;
    std::string expected;
  } cases[] = {
      {"it''s", 1, "it's"},
      {"a''''b", 1, "a''b"},
      {"a'b", 1, "a'"},  // whatever follows a quote is skipped
      {"x'", 1, "x'"},
      {"say \"\"hi\"\"", 2, "say \"hi\""},
      {"it''s", 2, "it''s"},  // mode 2 quotes with "
      {"it''s", 0, "it''s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnquoteText(c.text, c.mode), c.expected) << c.text << " mode " << int(c.mode);
    EXPECT_EQ(UnquoteText(Widen(c.text), c.mode), Widen(c.expected)) << c.text << " mode " << int(c.mode);
  }
}

TEST(DecodeEscapedText, DecodesEveryEscapeInBothWidths) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    uint8_t mode;
    std::string expected;
  } cases[] = {
      {"plain text", 3, "plain text"},
      {"a#Nb", 3, "a\r\nb"},
      {"a#Nb", 0, "a\nb"},
      {"a#Nb", 1, "a\rb"},
      {"a#Nb", 2, "a\n\rb"},
      {"a#Nb", 9, "a\r\nb"},
      {"#41#42", 3, "AB"},
      {"#zz!", 3, "?!"},       // not a hexadecimal number; reading goes on after it
      {"#c8", 3, "\xc8"},      // small letters start a hexadecimal code
      {"#n1", 3, "?"},
      {"x#", 3, "x"},          // a trailing "#" is dropped
      {"###", 3, "#"},
      {"#C#L#T", 3, "\r\n\t"},
      {"a#0b", 3, "a\0b"s},
      {"#0A", 3, "\0A"s},      // "#0" is NUL, not the start of a code
      {"#4", 3, "\x04"},       // one digit left at the end
      {"#4g", 3, "?"},
      {"#ff", 3, "\xff"},
      {"# 1", 3, "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeEscapedText(c.text, c.mode), c.expected) << c.text << " mode " << int(c.mode);
    EXPECT_EQ(DecodeEscapedText(Widen(c.text), c.mode), Widen(c.expected)) << c.text << " mode " << int(c.mode);
  }
  // The wide form yields UTF-16 units: #e9 is U+00E9.
  EXPECT_EQ(DecodeEscapedText(u"caf#e9 \u4e2d", 3), u"caf\u00e9 \u4e2d");
}
