/*
 * Pins down the arithmetic and lookup rules for Windows-style locale numbers: how identifiers are
 * packed, which charset and code page belong to a language, and how its name is qualified. The
 * functions are called directly with plain numbers and share no state here, so the tests can run
 * in any order. Most are tables of input and expected result, where the odd rows mark the
 * fallbacks.
 */
#include <gtest/gtest.h>

#include "locale/locale_helpers.h"

using namespace lpj;

TEST(LocaleHelpers, ComposesAndSplitsIdentifiers) {
  // The sub-language sits above the 10 bits of the primary language: 2 << 10 is 0x800, plus 9
  // gives 0x0809.
  EXPECT_EQ(MakeLanguageId(9, 2), 0x0809);
  // The sort order starts at bit 16: 2 << 16 is 0x20000, on top of language 0x0804.
  EXPECT_EQ(MakeLocaleId(MakeLanguageId(4, 2), 2), 0x20804);
  EXPECT_EQ(PrimaryLanguageOf(0x20804), 4);
  // The sort order must be masked off before the shift; 0x20804 >> 10 alone would give 0x82, not
  // 2.
  EXPECT_EQ(SubLanguageOf(0x20804), 2);
  // The largest values fill all 16 bits (0xFFFF), so neither field may spill into the other or
  // turn negative.
  EXPECT_EQ(SubLanguageOf(MakeLanguageId(0x3FF, 0x3F)), 0x3F);
  EXPECT_EQ(PrimaryLanguageOf(MakeLanguageId(0x3FF, 0x3F)), 0x3FF);
}

TEST(LocaleHelpers, CharsetOfCodePage) {
  const struct { int codePage, charset; } cases[] = {
      {1252, 0}, {1251, 204}, {1250, 238}, {1255, 177}, {1258, 163}, {874, 222},
      {932, 128}, {1361, 130},
      {0, 0},    // the first empty row
      {437, 1},  // not in the table
      {65001, 1},
  };
  // A code page without a row gives charset 1, while 0 gives charset 0 because it equals the code
  // page of an empty row.
  for (const auto& c : cases) EXPECT_EQ(CharsetOfCodePage(c.codePage), c.charset) << c.codePage;
}

TEST(LocaleHelpers, FallbackCodePageByPrimaryAndSubLanguage) {
  const struct { int primary, sub, codePage; } cases[] = {
      {1, 1, 1256},  {41, 1, 1256}, {4, 1, 950},   {4, 2, 936},   {4, 5, 950},  {4, 4, 936},
      {5, 1, 1250},  {36, 1, 1250}, {8, 1, 1253},  {13, 1, 1255}, {17, 1, 932}, {18, 1, 949},
      {26, 1, 1250}, {26, 2, 1250}, {26, 3, 1251}, {26, 7, 1251}, {2, 1, 1251}, {35, 1, 1251},
      {30, 1, 874},  {39, 1, 1257}, {42, 1, 1258}, {31, 1, 1254}, {44, 1, 1254}, {44, 2, 1251},
      {67, 1, 1254}, {67, 2, 1251}, {7, 1, 1252},  {57, 1, 1252}, {0, 0, 1252},
  };
  // Only some languages depend on the sub-language: 26 gives 1250 for 1 and 2 but 1251 for 3 and
  // 7, and 4 gives 950 for 1 and 5 but 936 for 2 and 4. Languages without a rule end at 1252.
  for (const auto& c : cases)
    EXPECT_EQ(FallbackCodePage(MakeLanguageId(c.primary, c.sub)), c.codePage) << c.primary << "/" << c.sub;
}

TEST(LocaleHelpers, DefaultCodePage) {
  const struct { int lcid, codePage; } cases[] = {
      {MakeLanguageId(4, 3), 950},    // Chinese: by sub-language alone
      {MakeLanguageId(4, 4), 936},
      {MakeLanguageId(26, 3), 1251},  // Serbian, Cyrillic
      {MakeLanguageId(26, 2), 1250},  // Serbian, Latin
      {MakeLanguageId(44, 1), 1254},  // Azeri, Latin
      {MakeLanguageId(44, 2), 1251},  // Azeri, Cyrillic
      {0x0409, 1252}, {0x0419, 1251}, {0x0405, 1250}, {0x0411, 932}, {0x0412, 949},
      {0x040D, 1255}, {0x041E, 874},
      {0x0439, 1252},  // Hindi is Unicode-only: the fallback table decides
      {0x042B, 1252},  // Armenian likewise
      // Sub-languages that do not exist: the fallback table by sub-language,
      // not the neighbouring language's code page.
      {MakeLanguageId(26, 0x30), 1251},
      {MakeLanguageId(44, 0x30), 1254},
      {MakeLanguageId(0x3FE, 1), 1252},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultCodePage(c.lcid), c.codePage) << std::hex << c.lcid;
}

TEST(LocaleHelpers, LanguageKindOf) {
  // The sub-language does not have to be the first: 0x0C01 is primary language 1 with sub-language
  // 3 and still counts as Arabic.
  EXPECT_EQ(LanguageKindOf(0x040D), 2);  // Hebrew
  EXPECT_EQ(LanguageKindOf(0x0C01), 2);  // Arabic
  EXPECT_EQ(LanguageKindOf(0x0429), 2);  // Farsi
  EXPECT_EQ(LanguageKindOf(0x0411), 1);  // Japanese
  EXPECT_EQ(LanguageKindOf(0x0804), 1);  // Chinese
  EXPECT_EQ(LanguageKindOf(0x0412), 1);  // Korean
  EXPECT_EQ(LanguageKindOf(0x0407), 0);  // German
  EXPECT_EQ(LanguageKindOf(0x0420), 0);  // Urdu: right-to-left, but not in the list
}

// For some languages the name is first cut at a parenthesis or a space, then a suffix chosen by
// code page is added: "Serbian (Latin)" with 1250 becomes "Serbian" and then "Serbian, Latin". A
// code page without a suffix, such as 0 or 1252 here, adds nothing. German is not cut, and an
// empty name still gets its suffix.
TEST(LocaleHelpers, QualifiedLanguageName) {
  const struct { const char* name; int primary, codePage; const char* result; } cases[] = {
      {"Serbian", 26, 1251, "Serbian, Cyrillic"},
      {"Serbian", 26, 1250, "Serbian, Latin"},
      {"Serbian", 26, 0, "Serbian"},
      {"Serbian (Latin)", 26, 1250, "Serbian, Latin"},
      {"Chinese", 4, 950, "Chinese, Traditional"},
      {"Chinese", 4, 936, "Chinese, Simplified"},
      {"Chinese", 4, 1252, "Chinese"},
      {"(PRC)", 4, 0, ""},  // the text starts with the cut character
      {"Korean", 18, 1361, "Korean, Johab"},
      {"Korean", 18, 949, "Korean"},
      {"Norwegian Bokm\xe5l", 20, 1252, "Norwegian"},
      {"Spanish Traditional Sort", 10, 1252, "Spanish"},
      {"Azerbaijani", 44, 1254, "Azerbaijani, Latin"},
      {"Uzbek (Cyrillic)", 67, 1251, "Uzbek, Cyrillic"},
      {"German (Germany)", 7, 1252, "German (Germany)"},
      {"", 26, 1251, ", Cyrillic"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QualifiedLanguageName(c.name, c.primary, c.codePage), c.result) << c.name << " " << c.codePage;
}
