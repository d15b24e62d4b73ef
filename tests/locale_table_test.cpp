/*
 * Checks the static tables of locales and scripts and the lookups built on them. A code such as
 * "sr_RS.lat" is split into language, country, variant and script number; those parts select a
 * row, and the row's charset leads to a code page. Searches take the first row that fits, so the
 * order of rows decides what a short code means, and the tests fix that order through their
 * expected results. The last test checks the tables themselves for the properties the lookups rely
 * on.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "locale/locale_table.h"

using namespace lpj;

// The text before the first dot is split at underscores, the piece after it names the script.
// "en_US_X_Y.lat.z" gives en, US and X, drops Y and z, and turns "lat" into 1. Letter case is kept
// in the parts, and missing parts stay empty.
TEST(LocaleTable, ParseLanguageCode) {
  const struct { const char *code, *language, *country, *variant; int script; } cases[] = {
      {"en_US_X_Y.lat.z", "en", "US", "X", 1},  // further pieces ignored
      {"sr_RS", "sr", "RS", "", 3},             // default script: the first sr RS row
      {"sr_RS.LAT", "sr", "RS", "", 1},
      {"zh", "zh", "", "", 8},
      {"zh_TW", "zh", "TW", "", 7},
      {"zh.Tra", "zh", "", "", 7},
      {"es_ES_MOD", "es", "ES", "MOD", 1},
      {"ja", "ja", "", "", 6},
      {"hi_IN", "hi", "IN", "", 15},
      {"ar_SA_XYZ", "ar", "SA", "XYZ", 4},  // default script from ar SA
      {"ru.xyz", "ru", "", "", 3},          // unknown abbreviation: the default
      {"ru.latin", "ru", "", "", 3},        // keywords are not abbreviations
      {"EN", "EN", "", "", 1},
      {"xx", "xx", "", "", 1},
      {"", "", "", "", 1},
      {".cyr", "", "", "", 3},
      {"_US.", "", "US", "", 1},
      {"en..cyr", "en", "", "", 1},  // the script is the second piece, here empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TLanguageCodeParts parts = ParseLanguageCode(c.code);
    EXPECT_EQ(parts.Language, c.language);
    EXPECT_EQ(parts.Country, c.country);
    EXPECT_EQ(parts.Variant, c.variant);
    // The script is always a number, never left open: without a usable abbreviation it comes from
    // the default for language and country, so "zh" gives 8 but "zh_TW" gives 7.
    EXPECT_EQ(parts.Script, c.script);
  }
}

TEST(LocaleTable, ScriptOfAbbreviationAndDefaultScript) {
  // The second argument is what comes back when nothing matches. Case is ignored, but the whole
  // abbreviation has to match, so "la" and "cyrillic" give 5.
  EXPECT_EQ(ScriptOfAbbreviation("lat", 0), 1);
  EXPECT_EQ(ScriptOfAbbreviation("LAT", 0), 1);
  EXPECT_EQ(ScriptOfAbbreviation("Guj", 0), 23);
  // "def" is a real entry with number 0, so it wins over the fallback 5.
  EXPECT_EQ(ScriptOfAbbreviation("def", 5), 0);
  EXPECT_EQ(ScriptOfAbbreviation("", 5), 5);
  EXPECT_EQ(ScriptOfAbbreviation("la", 5), 5);
  EXPECT_EQ(ScriptOfAbbreviation("cyrillic", 5), 5);

  // A country alone does not decide: RS has a Cyrillic row first, yet without a language the
  // result is Latin, 1.
  EXPECT_EQ(DefaultScript("", "RS", ""), 1);
  EXPECT_EQ(DefaultScript("sr", "BA", ""), 3);
  EXPECT_EQ(DefaultScript("az", "", ""), 1);
  EXPECT_EQ(DefaultScript("zh", "HK", ""), 7);
  EXPECT_EQ(DefaultScript("zh", "XX", ""), 8);  // from the language alone
  EXPECT_EQ(DefaultScript("no", "NO", "NYNORSK"), 1);
  // An unknown language gives 1 too, so the result does not tell whether the language exists.
  EXPECT_EQ(DefaultScript("xx", "", ""), 1);
}

// An empty language or country in the code matches any row, but the script always has to agree.
// "_US" therefore finds the first US row in Latin script, while "zh_TW.sim" and "en.cyr" find
// none. A variant that no row has, like X in "en_US_X_Y.lat.z", also fails.
TEST(LocaleTable, FindLocale) {
  // found: primary language, sub-language, country, charset; nullptr rows by 0.
  const struct { const char* code; int primary, sub; const char* country; int charset; } cases[] = {
      {"en", 9, 1, "US", 0},
      {"en_GB", 9, 2, "GB", 0},
      {"sr_RS", 26, 3, "RS", 204},  // the Cyrillic row comes first
      {"sr_RS.lat", 26, 2, "RS", 238},
      {"sr_RS.LAT", 26, 2, "RS", 238},
      {"sr_BA.lat", 26, 6, "BA", 238},
      {"sr", 26, 3, "RS", 204},
      {"zh", 4, 2, "CN", 134},
      {"zh.tra", 4, 1, "TW", 136},
      {"zh_HK", 4, 3, "HK", 136},
      {"zh_SG", 4, 4, "SG", 134},
      {"es_ES_MOD", 10, 3, "ES", 0},
      {"es_ES", 10, 1, "ES", 0},
      {"pt", 22, 2, "PT", 0},
      {"no_NO_NYNORSK", 20, 2, "NO", 0},
      {"se_FI_INARI", 59, 9, "FI", 0},
      {"se", 59, 1, "NO", 0},
      {"ts", 49, 1, "  ", 0},
      {"az_AZ.cyr", 44, 2, "AZ", 204},
      {"hi", 57, 1, "IN", 0},
      {"", 3, 1, "ES", 0},  // the first Latin-script row: Catalan
      {".cyr", 2, 1, "BG", 204},
      {"_US", 9, 1, "US", 0},
      {"EN", 0, 0, "", 0},
      {"xx", 0, 0, "", 0},
      {"de_XX", 0, 0, "", 0},  // script from the de rows, but no country XX
      {"en_US_X_Y.lat.z", 0, 0, "", 0},
      {"zh_TW.sim", 0, 0, "", 0},
      {"en.cyr", 0, 0, "", 0},
      {"sr_rs", 0, 0, "", 0},  // case matters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const TLxLocaleData* row = FindLocale(c.code);
    // Primary language 0 is free to mean "no row expected", since every real row has a number
    // above 0.
    if (c.primary == 0) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    // Has to be an ASSERT: the lines below dereference the row.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PrimaryLanguage, c.primary);
    EXPECT_EQ(row->SubLanguage, c.sub);
    EXPECT_EQ(row->CountryCode, c.country);
    EXPECT_EQ(row->Charset, c.charset);
  }
  EXPECT_EQ(FindLocale("en_GB")->UpperName, "ENGLISH");
  EXPECT_EQ(FindLocale("en")->UpperName, "AMERICAN");
  // The row for "ka" exists but carries no name, so an empty UpperName does not mean that the
  // search failed.
  EXPECT_EQ(FindLocale("ka")->UpperName, "");
  // Script 0 is not replaced by a default here, and no locale row has it. FindLocale("") does find
  // a row because parsing turns the missing script into 1.
  EXPECT_EQ(FindLocaleRow("", "", "", 0), nullptr);
}

TEST(LocaleTable, CodePageOfLanguage) {
  const struct { const char* code; int codePage; } cases[] = {
      {"ru", 1251},        {"he", 1255},      {"hi", 1252},      {"ja", 932},
      {"ko", 949},         {"th", 874},       {"el", 1253},      {"tr", 1254},
      {"lt", 1257},        {"vi", 1258},      {"pl", 1250},      {"ar_EG", 1256},
      {"zh", 936},         {"zh.tra", 950},   {"zh_TW", 950},    {"sr_RS", 1251},
      {"sr_RS.lat", 1250}, {"az", 1254},      {"az.cyr", 1251},  {"es_ES_MOD", 1252},
      {"ts", 1252},        {"EN", 0},         {"xx", 0},         {"de_XX", 0},
      {"", 0},             // unlike FindLocale, an empty language matches no row
      {".cyr", 0},         {"en_US_X_Y.lat.z", 0},
  };
  // The results agree with going through the row's charset: "sr_RS.lat" has charset 238, hence
  // 1250. Where no row fits the result is 0, not a default code page.
  for (const auto& c : cases) EXPECT_EQ(CodePageOfLanguage(c.code), c.codePage) << c.code;
}

TEST(LocaleTable, CodePageOfCharset) {
  const struct { int charset, codePage; } cases[] = {
      {0, 1252}, {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256},
      {186, 1257}, {222, 874}, {128, 932}, {134, 936}, {129, 949}, {136, 950}, {130, 1361},
      {163, 1258}, {1, 0}, {2, 0}, {255, 0},
  };
  // The reverse of CharsetOfCodePage for real charsets. Charset 1, its answer for an unknown code
  // page, gives 0 here and so does not lead back to a code page.
  for (const auto& c : cases) EXPECT_EQ(CodePageOfCharset(c.charset), c.codePage) << c.charset;
}

TEST(LocaleTable, TablesAreWellFormed) {
  // 165 locales, then the end marker.
  const TLxLocaleData& marker = LocaleTable.back();
  EXPECT_TRUE(marker.LanguageCode.empty() && marker.CountryCode.empty() && marker.UpperName.empty());
  const TLxLocaleData& first = LocaleTable.front();
  EXPECT_EQ(std::tie(first.LanguageCode, first.CountryCode, first.SubLanguage),
            std::make_tuple(std::string_view("ar"), std::string_view("SA"), 1));
  // Index 164 is the last of the 165 locales; the marker follows it.
  const TLxLocaleData& last = LocaleTable[164];
  EXPECT_EQ(std::tie(last.LanguageCode, last.CountryCode, last.Variant, last.SubLanguage),
            std::make_tuple(std::string_view("se"), std::string_view("FI"), std::string_view("INARI"), 9));

  std::map<std::string_view, int> rowsPerLanguage;
  std::set<std::tuple<std::string_view, std::string_view, std::string_view, int>> codes;
  std::set<std::pair<int, int>> numbers;
  // i + 1 leaves out the end marker, whose empty fields would fail these checks.
  for (size_t i = 0; i + 1 < LocaleTable.size(); ++i) {
    const TLxLocaleData& row = LocaleTable[i];
    SCOPED_TRACE(i);
    EXPECT_FALSE(row.LanguageCode.empty());
    // Script is an index into ScriptTable, and entry 0 is "def", which no locale may use.
    EXPECT_LT(row.Script, ScriptTable.size());
    EXPECT_NE(row.Script, 0);
    // The limits are the 10 and 6 bits that MakeLanguageId has for the two numbers; 0 is ruled out
    // as well.
    EXPECT_TRUE(row.PrimaryLanguage > 0 && row.PrimaryLanguage < 0x400);
    EXPECT_TRUE(row.SubLanguage > 0 && row.SubLanguage < 0x40);
    EXPECT_NE(CodePageOfCharset(row.Charset), 0);
    // With two rows of the same code, a first-match search would never reach the second. The
    // numbers below must be unique too, so that a pair names one row.
    EXPECT_TRUE(codes.insert({row.LanguageCode, row.CountryCode, row.Variant, row.Script}).second);
    EXPECT_TRUE(numbers.insert({row.PrimaryLanguage, row.SubLanguage}).second);
    ++rowsPerLanguage[row.LanguageCode];
  }
  const std::map<std::string_view, int> expected = {
      {"ar", 16}, {"zh", 5}, {"de", 5}, {"en", 13}, {"es", 20}, {"fr", 6}, {"sr", 4},
      {"hr", 2},  {"qu", 3}, {"se", 9}, {"ms", 2},  {"no", 2},  {"pt", 2}, {"bs", 1}};
  // Languages not listed are not compared. operator[] adds a missing language with count 0, so one
  // that vanished from the table fails here.
  for (const auto& [language, count] : expected) EXPECT_EQ(rowsPerLanguage[language], count) << language;

  std::set<std::string_view> abbreviations;
  for (const auto& script : ScriptTable) {
    // The parser's abbreviations are compared whole, so each needs its three letters and must
    // occur once to lead to one script.
    EXPECT_EQ(script.Abbreviation.size(), 3u);
    EXPECT_TRUE(abbreviations.insert(script.Abbreviation).second) << script.Abbreviation;
  }
}
