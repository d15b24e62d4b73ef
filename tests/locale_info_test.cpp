/*
 * Checks what is answered about a locale number: language and country codes, names in English and
 * in the language itself, and the ANSI code page. QueryLocaleInfo gives an optional text,
 * LocaleInfoText and LocaleInfoAnsi put a caller's fallback in place of a missing answer, and the
 * ANSI form also converts to bytes. That conversion can depend on the process's ANSI code page,
 * which the fixture therefore sets. The expected names are those of the ICU data, so another ICU
 * release may word them differently.
 */
#include <gtest/gtest.h>

#include "locale/locale_helpers.h"
#include "locale/locale_info.h"
#include "test_util.h"
#include "text/codepage.h"
#include "text/utf.h"

using namespace lpj;

namespace {

class LocaleInfo : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts from 1252 even after a test that
  // switched to 1251.
  lpj::test::ScopedAnsiCodePage ansi_{1252};
};

std::string Item(int lcid, int item) {
  auto text = QueryLocaleInfo(lcid, item);
  // A marker of its own keeps a missing answer apart from an empty text.
  return text ? WideToUtf8(*text) : "<none>";
}

}  // namespace

TEST_F(LocaleInfo, AnswersTheSixItemsFromIcu) {
  const struct { int lcid; const char *language, *country, *english, *native, *nativeCountry, *codePage; } cases[] = {
      {0x0419, "ru", "RU", "Russian", "русский", "Россия", "1251"},
      {0x0409, "en", "US", "English", "English", "United States", "1252"},
      {0x0407, "de", "DE", "German", "Deutsch", "Deutschland", "1252"},
      {0x0411, "ja", "JP", "Japanese", "日本語", "日本", "932"},
      {0x0804, "zh", "CN", "Chinese", "中文", "中国", "936"},
      {0x0404, "zh", "TW", "Chinese", "中文", "台灣", "950"},
      {0x081A, "sr", "CS", "Serbian", "srpski", "Srbija", "1250"},
      {0x0C1A, "sr", "CS", "Serbian", "српски", "Србија", "1251"},
      {0x042C, "az", "AZ", "Azerbaijani", "azərbaycan", "Azərbaycan", "1254"},
      {0x0843, "uz", "UZ", "Uzbek", "ўзбекча", "Ўзбекистон", "1251"},
      {0x0414, "nb", "NO", "Norwegian Bokmål", "norsk bokmål", "Norge", "1252"},
      {0x0439, "hi", "IN", "Hindi", "हिन्दी", "भारत", "0"},
      {0x0437, "ka", "GE", "Georgian", "ქართული", "საქართველო", "0"},
      {0x040D, "he", "IL", "Hebrew", "עברית", "ישראל", "1255"},
      // Neutral locales have no country.
      {0x0019, "ru", "<none>", "Russian", "русский", "<none>", "1251"},
  };
  // Script matters as well as language: 0x081A and 0x0C1A are both "sr" and "CS" but differ in
  // native names and code page. Code page "0" marks a Unicode-only locale; DefaultCodePage turns
  // the same 0x0439 into 1252.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    EXPECT_EQ(Item(c.lcid, kLocaleSIso639LangName), c.language);
    EXPECT_EQ(Item(c.lcid, kLocaleSIso3166CtryName), c.country);
    EXPECT_EQ(Item(c.lcid, kLocaleSEngLanguage), c.english);
    EXPECT_EQ(Item(c.lcid, kLocaleSNativeLangName), c.native);
    EXPECT_EQ(Item(c.lcid, kLocaleSNativeCtryName), c.nativeCountry);
    EXPECT_EQ(Item(c.lcid, kLocaleIDefaultAnsiCodePage), c.codePage);
  }
}

TEST_F(LocaleInfo, UnknownLocalesAndItemsGiveTheFallback) {
  // 0 and 0x0400 (ICU: root), a sub-language and a sort order that do not
  // exist (ICU would answer for the bare language), an unused primary number.
  for (int lcid : {0, 0x0400, MakeLanguageId(26, 0x30), MakeLanguageId(7, 0x20), 0x10409,
                   MakeLanguageId(0x3FE, 1), -1, 0x100409}) {
    // 0x10409 is 0x0409 with sort order 1, and 0x100409 sets a bit above the four sort bits. Both
    // must be refused, not reduced to 0x0409.
    SCOPED_TRACE(lcid);
    for (int item : {kLocaleSIso639LangName, kLocaleSIso3166CtryName, kLocaleSEngLanguage,
                     kLocaleSNativeLangName, kLocaleSNativeCtryName, kLocaleIDefaultAnsiCodePage})
      EXPECT_EQ(LocaleInfoText(lcid, item, u"fallback", 0), u"fallback");
    EXPECT_EQ(LocaleInfoAnsi(lcid, kLocaleSNativeLangName, "default"), "default");
    EXPECT_EQ(IcuLocaleOfLcid(lcid), "");
  }
  EXPECT_EQ(LocaleInfoText(0x0409, 0x1002, u"x", 0), u"x");  // an item we do not answer
  EXPECT_EQ(LocaleInfoText(0x0409, kLocaleSEngLanguage, u"x", 0), u"English");
  // A sort order that exists is known.
  EXPECT_EQ(IcuLocaleOfLcid(0x20804), "zh_Hans@collation=stroke");
}

TEST_F(LocaleInfo, AnsiQueryUsesTheLocalesCodePage) {
  // As GetLocaleInfoA: the locale's own ANSI code page, whatever the
  // process's ANSI code page is.
  EXPECT_EQ(LocaleInfoAnsi(0x0419, kLocaleSNativeLangName, ""), "\xf0\xf3\xf1\xf1\xea\xe8\xe9");
  // Three characters at two bytes each in code page 932, although the process is set to 1252.
  EXPECT_EQ(LocaleInfoAnsi(0x0411, kLocaleSNativeLangName, ""), "\x93\xfa\x96\x7b\x8c\xea");
  EXPECT_EQ(LocaleInfoAnsi(0x0C1A, kLocaleSNativeCtryName, ""), "\xd1\xf0\xe1\xe8\xbc\xe0");
  // Unicode-only locales go through the process's ANSI code page.
  EXPECT_EQ(LocaleInfoAnsi(0x0439, kLocaleSNativeLangName, ""), "??????");
  // Switched only after the Hindi query, whose six "?" stand for six UTF-16 units that 1252 cannot
  // hold.
  SetAnsiCodePage(1251);
  EXPECT_EQ(LocaleInfoAnsi(0x0407, kLocaleSNativeCtryName, ""), "Deutschland");
  // The answer is the locale's own code page, not the 1251 just set for the process.
  EXPECT_EQ(LocaleInfoAnsi(0x0407, kLocaleIDefaultAnsiCodePage, "0"), "1252");
}

TEST_F(LocaleInfo, NativeLanguageName) {
  // Shorter than the "norsk bokmål" that the locale query gives for 0x0414: only the first word is
  // left.
  EXPECT_EQ(NativeLanguageName(20, 1252), u"norsk");
  // 0x0814 & 0x3FF is 0x14, which is 20 again, so a whole language identifier may be passed.
  EXPECT_EQ(NativeLanguageName(0x0814, 1252), u"norsk");  // only the low 10 bits count
  EXPECT_EQ(NativeLanguageName(25, 1251), u"русский");
  EXPECT_EQ(NativeLanguageName(7, 1252), u"Deutsch");
  EXPECT_EQ(NativeLanguageName(4, 936), u"中文");
  std::u16string hindi = NativeLanguageName(57, 0);
  // An empty string would pass the loop below without a single check.
  ASSERT_FALSE(hindi.empty());
  for (char16_t c : hindi) EXPECT_TRUE(c >= 0x0900 && c <= 0x097F) << std::hex << int(c);
  EXPECT_EQ(NativeLanguageName(0x3FE, 1252), u"");
  EXPECT_EQ(NativeLanguageName(0, 1252), u"");
}
