/*
 * Feeds short texts to the separator-splitting parsers and checks the tokens, integers and
 * positions that come back. The table tests set a parser's options before its first token, then
 * drain it through one helper that stops once AtEnd() is true, which is why a separator at the
 * very end gives no empty token. Other tests call NextToken() by hand to see what a parser does at
 * and past its end. The parameterised test runs one case through a byte parser and a wide parser,
 * so that the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "text/parsers.h"

using namespace lpj;
using namespace std::string_literals;

namespace {

// Goes through unsigned char so that a byte above 0x7F keeps its value: 0xE9 becomes U+00E9, where
// a signed char would be extended to 0xFFE9.
std::u16string Widen(const std::string& s) {
  std::u16string out;
  for (unsigned char c : s) out += static_cast<char16_t>(c);
  return out;
}

// AtEnd() is asked before each token, so a parser that failed to advance would make this loop
// endless.
template <class Parser>
auto AllTokens(Parser& parser) {
  // The element type follows NextToken(), giving std::string or std::u16string; decay_t drops a
  // reference or const that a vector element cannot have.
  std::vector<std::decay_t<decltype(parser.NextToken())>> tokens;
  while (!parser.AtEnd()) tokens.push_back(parser.NextToken());
  return tokens;
}

}  // namespace

// With splitAtBlanks the separator no longer splits: "a b\tc,d" ends in the token "c,d". With
// decodeEscapes, #T is a tab, #L a line feed and ## a single #, while an unknown pair such as #x
// and a lone # at the end stay as written.
TEST(TKvStringParser, SplitsAtTheSeparator) {
  struct Case {
    std::string text;
    char separator;
    bool splitAtBlanks, decodeEscapes;
    std::vector<std::string> tokens;
  } cases[] = {
      {"1252,1250", ',', false, false, {"1252", "1250"}},
      {",1252", ',', false, false, {"", "1252"}},
      {"1252,", ',', false, false, {"1252"}},  // no empty last token
      {"a,,b", ',', false, false, {"a", "", "b"}},
      {",", ',', false, false, {""}},
      {"", ',', false, false, {}},
      {"no separator", ',', false, false, {"no separator"}},
      {"English (United States)", '(', false, false, {"English ", "United States)"}},
      {"a b\tc,d", ',', true, false, {"a", "b", "c,d"}},
      {"a\nb c", ',', true, false, {"a\nb", "c"}},  // only space and tab split
      {"a#Tb,#L##,#x,ab#", ',', false, true, {"a\tb", "\n#", "#x", "ab#"}},
      {"a#Tb", ',', false, false, {"a#Tb"}},
  };
  for (const Case& c : cases) {
    TKvStringParser parser(c.text, c.separator);
    parser.SplitAtBlanks = c.splitAtBlanks;
    parser.DecodeEscapes = c.decodeEscapes;
    EXPECT_EQ(AllTokens(parser), c.tokens) << c.text;
  }
}

TEST(TKvStringParser, EndAndReset) {
  TKvStringParser parser("", ',');
  EXPECT_TRUE(parser.AtEnd());
  EXPECT_EQ(parser.NextToken(), "");
  EXPECT_EQ(parser.Position(), 1u);  // an empty text does not move

  // SetText() puts the same parser back to position 1, whatever it had read before.
  parser.SetText("a,b");
  EXPECT_EQ(parser.NextToken(), "a");
  EXPECT_EQ(parser.NextToken(), "b");
  EXPECT_TRUE(parser.AtEnd());
  EXPECT_EQ(parser.NextToken(), "");
  EXPECT_EQ(parser.NextToken(), "");
  parser.SetText("x y");
  EXPECT_EQ(parser.Position(), 1u);
  parser.SplitAtBlanks = true;
  // The order matters: a caller that wants blanks to split has to set the flag after the
  // separator, not before.
  parser.SetSeparator(',');  // turns splitting at blanks off
  EXPECT_FALSE(parser.SplitAtBlanks);
  EXPECT_EQ(parser.NextToken(), "x y");
}

// "$1A" and "0x10" are hexadecimal, 26 and 16. A blank before the number is accepted, one after it
// is not, and the two limits of int32_t pass while 2147483648 is refused.
TEST(TKvStringParser, NextInteger) {
  TKvStringParser parser("1252,-7,$1A,0x10, 42,2147483647,-2147483648", ',');
  std::vector<int32_t> values;
  while (!parser.AtEnd()) values.push_back(parser.NextInteger());
  EXPECT_EQ(values, (std::vector<int32_t>{1252, -7, 26, 16, 42, 2147483647, -2147483648}));

  for (std::string bad : {"", "12a", "abc", "2147483648", " ", "1 ", "$", "--1", "1.5"}) {
    TKvStringParser p(bad, ',');
    try {
      p.NextInteger();
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const std::runtime_error& e) {
      // The message quotes the token unchanged, so the empty text gives two quotes with nothing
      // between them.
      EXPECT_EQ(e.what(), "'" + bad + "' is not a valid integer value");
    }
  }
}

struct LxCase {
  std::string text;
  char separator;
  uint8_t quoteMode;
  bool trim, decode, splitAtBlanks;
  std::vector<std::string> tokens;
};

class TLxParsers : public ::testing::TestWithParam<LxCase> {};

// The byte and the wide parser give the same fields.
TEST_P(TLxParsers, GiveTheFields) {
  const LxCase& c = GetParam();
  TLxAnsiParser ansi(c.text, c.separator, c.quoteMode);
  TLxWideParser wide(Widen(c.text), static_cast<unsigned char>(c.separator), c.quoteMode);
  // The casts give both pointers the base type, since a braced list of two different pointer types
  // has no common element type to deduce.
  for (TLxParser* p : {static_cast<TLxParser*>(&ansi), static_cast<TLxParser*>(&wide)}) {
    p->TrimTokens = c.trim;
    p->DecodeEscapes = c.decode;
    p->SplitAtBlanks = c.splitAtBlanks;
  }
  EXPECT_EQ(AllTokens(ansi), c.tokens);
  std::vector<std::u16string> wideTokens;
  for (const std::string& t : c.tokens) wideTokens.push_back(Widen(t));
  EXPECT_EQ(AllTokens(wide), wideTokens);
}

// Texts with '\0' need the s suffix, because a plain literal would end at its first NUL. Quote
// mode 1 takes single quotes and mode 2 double ones; a doubled quote inside a field stands for
// one. "#41" is hexadecimal, 0x41 being "A". Splitting at blanks includes the line feed here,
// unlike in TKvStringParser.
INSTANTIATE_TEST_SUITE_P(Cases, TLxParsers, ::testing::Values(
    LxCase{"a\0b"s, '\0', 0, false, false, false, {"a", "b"}},
    LxCase{"a\0"s, '\0', 0, false, false, false, {"a"}},
    LxCase{"\0a"s, '\0', 0, false, false, false, {"", "a"}},
    LxCase{"\0"s, '\0', 0, false, false, false, {""}},
    LxCase{"a\0\0b"s, '\0', 0, false, false, false, {"a", "", "b"}},
    LxCase{"sr_RS.lat", '.', 0, false, false, false, {"sr_RS", "lat"}},
    LxCase{"en", '_', 0, false, false, false, {"en"}},
    LxCase{"'a','b'", ',', 1, false, false, false, {"a", "b"}},
    LxCase{"'it''s','x'", ',', 1, false, false, false, {"it's", "x"}},
    LxCase{"'a,b','c'", ',', 1, false, false, false, {"a,b", "c"}},  // separator inside a field
    LxCase{"'',''", ',', 1, false, false, false, {"", ""}},
    LxCase{"\"x\";\"y\"\"z\"", ';', 2, false, false, false, {"x", "y\"z"}},
    LxCase{" a , b ", ',', 0, true, false, false, {"a", "b"}},
    LxCase{"a#Nb,#41", ',', 0, false, true, false, {"a\r\nb", "A"}},
    LxCase{"a b\tc\nd", ',', 0, false, false, true, {"a", "b", "c", "d"}}));

// A caller may ask for more fields than the text has and gets empty tokens, without checking
// AtEnd() first.
TEST(TLxParsers, EmptyTokensAtAndBeyondTheEnd) {
  TLxAnsiParser parser("a,", ',', 0);
  EXPECT_EQ(parser.NextToken(), "a");
  EXPECT_TRUE(parser.AtEnd());
  EXPECT_EQ(parser.Position(), parser.EndPos());  // at the end, not beyond it
  EXPECT_EQ(parser.NextToken(), "");
  EXPECT_EQ(parser.Position(), parser.EndPos() + 1);
  EXPECT_EQ(parser.NextToken(), "");
  EXPECT_EQ(parser.Position(), parser.EndPos() + 1);  // beyond the end nothing moves

  TLxAnsiParser underscore("plain", '_', 0);
  EXPECT_EQ(underscore.NextToken(), "plain");
  EXPECT_EQ(underscore.NextToken(), "");
  EXPECT_EQ(underscore.NextToken(), "");
}

TEST(TLxParsers, SkipBlanks) {
  TLxWideParser wide(u" \t\r\n\u00a0x, y", u',', 0);
  wide.SkipBlanks();
  EXPECT_EQ(wide.NextToken(), u"\u00a0x");  // no-break space is not skipped
  wide.SkipBlanks();
  EXPECT_EQ(wide.NextToken(), u"y");
  TLxAnsiParser ansi("   ", ',', 0);
  ansi.SkipBlanks();
  EXPECT_TRUE(ansi.AtEnd());
}
