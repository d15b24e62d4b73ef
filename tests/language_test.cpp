/*
 * Checks how a TKvLanguage record is completed, identified, compared and copied. Most tests build
 * a record with Make, which leaves names and codes blank, then call Update or a setter and read
 * the fields back. Update fills blanks from the locale data, and its order shows in the results:
 * the sub-language is settled before the country, and the English name before the code page.
 * Native names are bytes in the record's own code page, so expected values are written as escapes.
 * The fixture fixes the ANSI code page at 1252 for each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "locale/language.h"
#include "locale/locale_helpers.h"
#include "test_util.h"
#include "text/codepage.h"

using namespace lpj;

namespace {

// The test framework builds a new fixture for each test, so the code page is set before the test
// body runs and held until it ends.
class Language : public ::testing::Test {
 protected:
  lpj::test::ScopedAnsiCodePage ansi_{1252};
};

// Names, extra text, extra value and flags stay blank or zero, which leaves them for Update to
// fill; tests that need them set call the full constructor.
TKvLanguage Make(int primary, int sub, int codePage, const std::string& subLanguages = "") {
  return TKvLanguage(primary, sub, codePage, subLanguages, "", "", "", 0, 0);
}

}  // namespace

TEST_F(Language, CreateThenUpdateGivesTheNativeEntry) {
  TKvLanguage language;
  language.Update();
  EXPECT_EQ(language.PrimaryLanguage, 0);
  EXPECT_EQ(language.SubLanguage, 0);
  EXPECT_EQ(language.LocaleSubLanguage, 0);
  EXPECT_TRUE(language.SubLanguages.empty());
  EXPECT_TRUE(language.ExtraList.empty());
  EXPECT_EQ(language.LanguageCode, "");
  EXPECT_EQ(language.CountryCode, "");
  EXPECT_EQ(language.EnglishName, "Native");
  EXPECT_EQ(language.NativeName, "Native");
  EXPECT_EQ(language.GetFlags(), 2);
  EXPECT_EQ(language.CodePage, 0);
  EXPECT_EQ(language.Charset, 0);
  EXPECT_EQ(language.GetSubLanguagesText(), "");
  EXPECT_EQ(language.GetExtraListText(), "");

  // A negative primary language and set names: still the native entry.
  TKvLanguage other(-3, 4, 1251, "1,2", "English", "Eigen", "", 0, 0);
  // A primary language of zero or below makes the entry native. Here Update does overwrite: the
  // sub-languages are dropped and both names replaced, while code page 1251 and its charset 204
  // stay.
  other.Update();
  EXPECT_EQ(other.PrimaryLanguage, 0);
  EXPECT_EQ(other.SubLanguage, 0);
  EXPECT_EQ(other.SubLanguageCount(), 0);
  EXPECT_EQ(other.EnglishName, "Native");
  EXPECT_EQ(other.NativeName, "Native");
  EXPECT_EQ(other.CodePage, 1251);
  EXPECT_EQ(other.Charset, 204);
}

TEST_F(Language, FullConstructor) {
  // The constructor derives the charset from the code page, 1251 giving 204, but doesn't consult
  // the locale data: the language and country codes stay empty until Update.
  TKvLanguage language(25, 1, 1251, "1,2", "Russian", "\xf0\xf3\xf1", "extra", 0x1234, 0x2);
  EXPECT_EQ(language.PrimaryLanguage, 25);
  EXPECT_EQ(language.SubLanguage, 1);
  EXPECT_EQ(language.CodePage, 1251);
  EXPECT_EQ(language.Charset, 204);
  EXPECT_EQ(language.GetSubLanguagesText(), "1,2");
  EXPECT_EQ(language.EnglishName, "Russian");
  EXPECT_EQ(language.NativeName, "\xf0\xf3\xf1");
  EXPECT_EQ(language.ExtraText, "extra");
  EXPECT_EQ(language.ExtraValue, 0x1234);
  EXPECT_EQ(language.LocaleSubLanguage, 0);
  EXPECT_EQ(language.LanguageCode, "");
  EXPECT_EQ(language.CountryCode, "");
  // Only the two lowest bits come back: 0xFF gives 3.
  language.Flags = 0xFF;
  EXPECT_EQ(language.GetFlags(), 3);
}

TEST_F(Language, UpdateCompletesATargetLanguageFromTheLocaleData) {
  // Sub-language 0 means not chosen yet. Update makes it 1, and the country, names and code page
  // follow from that choice.
  TKvLanguage russian = Make(25, 0, 0);
  russian.Update();
  EXPECT_EQ(russian.SubLanguage, 1);
  EXPECT_EQ(russian.LocaleSubLanguage, 1);
  EXPECT_EQ(russian.LanguageCode, "ru");
  EXPECT_EQ(russian.CountryCode, "RU");
  EXPECT_EQ(russian.EnglishName, "Russian");
  EXPECT_EQ(russian.NativeName, "\xf0\xf3\xf1\xf1\xea\xe8\xe9");  // in code page 1251
  EXPECT_EQ(russian.CodePage, 1251);
  EXPECT_EQ(russian.Charset, 204);
  EXPECT_EQ(russian.GetFlags(), 0);

  // With a listed sub-language the native name carries the country.
  TKvLanguage listed = Make(25, 0, 0, "1");
  listed.Update();
  EXPECT_EQ(listed.NativeName,
            "\xf0\xf3\xf1\xf1\xea\xe8\xe9 (\xd0\xee\xf1\xf1\xe8\xff)");

  // Serbian, Latin: the qualifier follows the code page known at the time.
  TKvLanguage serbian = Make(26, 2, 1250);
  serbian.Update();
  EXPECT_EQ(serbian.LanguageCode, "sr");
  EXPECT_EQ(serbian.EnglishName, "Serbian, Latin");
  EXPECT_EQ(serbian.NativeName, "srpski");

  // Without a code page the English name is formed before the code page is
  // chosen, so it has no qualifier.
  TKvLanguage cyrillic = Make(26, 3, 0);
  cyrillic.Update();
  EXPECT_EQ(cyrillic.EnglishName, "Serbian");
  EXPECT_EQ(cyrillic.NativeName, "\xf1\xf0\xef\xf1\xea\xe8");  // in code page 1251
  EXPECT_EQ(cyrillic.CodePage, 1251);
  EXPECT_EQ(cyrillic.Charset, 204);

  // A Unicode-only language: code page from the fallback table.
  TKvLanguage hindi = Make(57, 1, 0);
  hindi.Update();
  EXPECT_EQ(hindi.LanguageCode, "hi");
  EXPECT_EQ(hindi.CodePage, 1252);
  EXPECT_EQ(hindi.Charset, 0);

  // A language the locale data does not know: empty codes and names, 1252.
  TKvLanguage unknown = Make(0x3FE, 1, 0);
  unknown.Update();
  EXPECT_EQ(unknown.LanguageCode, "");
  EXPECT_EQ(unknown.CountryCode, "");
  EXPECT_EQ(unknown.EnglishName, "");
  EXPECT_EQ(unknown.NativeName, "");
  EXPECT_EQ(unknown.CodePage, 1252);
}

TEST_F(Language, UpdateNeverReplacesWhatIsSet) {
  // Each value differs from what Update would choose by itself; charset 99, for instance, doesn't
  // belong to code page 1250, which gives 238. The charset is set after construction because the
  // constructor derives its own.
  TKvLanguage language(25, 3, 1250, "", "English", "Native text", "", 0, 0);
  language.LanguageCode = "xx";
  language.CountryCode = "YY";
  language.LocaleSubLanguage = 5;
  language.Charset = 99;
  language.Update();
  EXPECT_EQ(language.SubLanguage, 3);
  EXPECT_EQ(language.LanguageCode, "xx");
  EXPECT_EQ(language.CountryCode, "YY");
  EXPECT_EQ(language.EnglishName, "English");
  EXPECT_EQ(language.NativeName, "Native text");
  EXPECT_EQ(language.CodePage, 1250);
  EXPECT_EQ(language.LocaleSubLanguage, 5);
  EXPECT_EQ(language.Charset, 99);
}

// An identifier is sub-language * 1024 + primary language. With sub-language 0 the code page
// decides: Chinese (4) takes 2 for 936, so 2 * 1024 + 4 = 0x0804, and 1 for 950, so 0x0404; a code
// page that doesn't settle it leaves 0. A set sub-language goes before the code page, and a listed
// one before both. Primary language 0 gives 0.
TEST_F(Language, LookupLocaleId) {
  const struct { int primary, sub, codePage; const char* subLanguages; int lcid; } cases[] = {
      {4, 0, 936, "", 0x0804},   {4, 0, 950, "", 0x0404},  {4, 0, 1252, "", 0x0004},
      {26, 0, 1250, "", 0x041A}, {26, 0, 1251, "", 0x0C1A}, {26, 0, 936, "", 0x001A},
      {4, 3, 936, "", 0x0C04},   {9, 2, 0, "1", 0x0409},    // the first listed one wins
      {9, 2, 0, "", 0x0809},     {0, 5, 1252, "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Make(c.primary, c.sub, c.codePage, c.subLanguages).LookupLocaleId(), c.lcid)
        << c.primary << "/" << c.sub << "/" << c.codePage;

  // Update first makes the sub-language 1: Taiwan, whatever the code page.
  TKvLanguage chinese = Make(4, 0, 936);
  chinese.Update();
  EXPECT_EQ(chinese.SubLanguage, 1);
  EXPECT_EQ(chinese.LookupLocaleId(), 0x0404);
  EXPECT_EQ(chinese.CountryCode, "TW");
  // The script in the name follows code page 936, while the country follows sub-language 1, so the
  // two can disagree. Looking up the identifier before Update would have given 0x0804.
  EXPECT_EQ(chinese.EnglishName, "Chinese, Simplified");
  EXPECT_EQ(chinese.CodePage, 936);

  // Without listed sub-languages Update takes 1, else the first listed one.
  TKvLanguage listed = Make(9, 0, 0, "2,1");
  listed.Update();
  EXPECT_EQ(listed.SubLanguage, 2);
  EXPECT_EQ(listed.CountryCode, "GB");
}

TEST_F(Language, IdentifiersAndKind) {
  TKvLanguage language = Make(9, 2, 1252);
  // The two identifiers share the primary language but use different sub-languages: 2 * 1024 + 9 =
  // 0x0809 for the language, 3 * 1024 + 9 = 0x0C09 for the locale.
  language.LocaleSubLanguage = 3;
  EXPECT_EQ(language.LanguageId(), 0x0809);
  EXPECT_EQ(language.LocaleId(), 0x0C09);
  // Without a primary language the sub-language comes back as it is, 5, and not shifted to 5 *
  // 1024.
  EXPECT_EQ(Make(0, 5, 0).LanguageId(), 5);
  // The kinds set apart Hebrew (2) and Japanese (1) from a language such as German (0).
  EXPECT_EQ(Make(13, 1, 1255).LanguageKind(), 2);
  EXPECT_EQ(Make(17, 1, 932).LanguageKind(), 1);
  EXPECT_EQ(Make(7, 1, 1252).LanguageKind(), 0);
}

// Two entries match when primary language and code page agree, so Serbian in Latin and in Cyrillic
// script stay apart. For native entries the code page doesn't matter.
TEST_F(Language, SameAs) {
  EXPECT_TRUE(Make(0, 0, 1252).SameAs(Make(0, 0, 1251)));   // two native entries
  EXPECT_FALSE(Make(26, 1, 1250).SameAs(Make(26, 1, 1251)));
  EXPECT_TRUE(Make(26, 1, 1250).SameAs(Make(26, 3, 1250)));  // sub-languages do not count
  EXPECT_FALSE(Make(7, 1, 1252).SameAs(Make(9, 1, 1252)));
}

TEST_F(Language, SubLanguagesText) {
  // Pieces are stored as numbers written anew, so "07" becomes "7" and "+5" becomes "5". Zero and
  // negative ones are dropped without an error, and one comma at the end is accepted.
  const struct { const char *text, *stored; } cases[] = {
      {"1,2", "1,2"}, {"3,0,2,", "3,2"}, {"07", "7"}, {"", ""}, {"-1,4", "4"}, {"+5", "5"}, {"0", ""},
  };
  for (const auto& c : cases) {
    TKvLanguage language = Make(9, 1, 1252);
    language.SetSubLanguagesText(c.text);
    EXPECT_EQ(language.GetSubLanguagesText(), c.stored) << c.text;
  }

  // A bad piece raises; the pieces before it stay.
  const struct { const char *text, *message, *kept; } bad[] = {
      {"1,,2", "'' is not a valid integer value", "1"},
      {",1", "'' is not a valid integer value", ""},
      {"3,x,4", "'x' is not a valid integer value", "3"},
      {"2, 3", "' 3' is not a valid integer value", "2"},
      {"99999999999", "'99999999999' is not a valid integer value", ""},
      {"1.5", "'1.5' is not a valid integer value", ""},
  };
  for (const auto& c : bad) {
    // The list starts as "7" to show that the old content goes before the first piece is read:
    // ",1" fails at once and leaves nothing, not "7".
    TKvLanguage language = Make(9, 1, 1252, "7");
    try {
      language.SetSubLanguagesText(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(language.GetSubLanguagesText(), c.kept) << c.text;
  }

  TKvLanguage language = Make(9, 1, 1252);
  // Pieces put straight into the list bypass the parser, so a bad one raises only when it is read
  // as a number.
  language.SubLanguages = {"4", "z"};
  EXPECT_EQ(language.SubLanguageAt(0), 4);
  EXPECT_THROW(language.SubLanguageAt(1), std::runtime_error);
}

TEST_F(Language, CurrentAndSetSubLanguage) {
  // The record's own sub-language counts only if it is listed. Otherwise the first listed one is
  // taken, so 3 against "1,2" gives 1, and an empty list gives 0.
  EXPECT_EQ(Make(9, 3, 1252).CurrentSubLanguage(), 0);
  EXPECT_EQ(Make(9, 3, 1252, "1,2").CurrentSubLanguage(), 1);
  EXPECT_EQ(Make(9, 2, 1252, "1,2").CurrentSubLanguage(), 2);

  TKvLanguage language = Make(9, 1, 1252, "1");
  language.ExtraList = {"a", "b"};
  EXPECT_EQ(language.GetExtraListText(), "a,b");
  // Choosing a sub-language that is not listed also appends it, so the current one can always be
  // found in the list.
  language.SetSubLanguage(2);
  EXPECT_EQ(language.SubLanguage, 2);
  EXPECT_EQ(language.GetSubLanguagesText(), "1,2");
  language.SetSubLanguage(1);
  EXPECT_EQ(language.GetSubLanguagesText(), "1,2");  // already listed
  EXPECT_EQ(language.CurrentSubLanguage(), 1);
  // Zero resets the choice: both lists are emptied and the sub-language returns to 1, not 0.
  language.SetSubLanguage(0);
  EXPECT_EQ(language.SubLanguageCount(), 0);
  EXPECT_TRUE(language.ExtraList.empty());
  EXPECT_EQ(language.SubLanguage, 1);

  TKvLanguage native = Make(0, 0, 0);
  // A native entry has no sub-languages, so the call leaves it unchanged.
  native.SetSubLanguage(3);
  EXPECT_EQ(native.SubLanguage, 0);
  EXPECT_EQ(native.SubLanguageCount(), 0);

  language.AddSubLanguage(4);
  // Adding the same number twice keeps one entry.
  language.AddSubLanguage(4);
  EXPECT_EQ(language.GetSubLanguagesText(), "4");
}

TEST_F(Language, SetLocaleSubLanguage) {
  TKvLanguage language = Make(9, 2, 1252, "1,2");
  language.SetLocaleSubLanguage(1);
  EXPECT_EQ(language.LocaleSubLanguage, 1);
  // With a list present, a number outside it falls back to the record's sub-language, here 2; a
  // negative one does the same.
  language.SetLocaleSubLanguage(7);  // not listed
  EXPECT_EQ(language.LocaleSubLanguage, 2);
  language.SetLocaleSubLanguage(-1);
  EXPECT_EQ(language.LocaleSubLanguage, 2);
  TKvLanguage unlisted = Make(9, 2, 1252);
  unlisted.SetLocaleSubLanguage(7);  // nothing listed: taken as it is
  EXPECT_EQ(unlisted.LocaleSubLanguage, 7);
}

TEST_F(Language, AssignCloneAndGetName) {
  TKvLanguage source(26, 2, 1250, "2", "Serbian (Latin)", "srpski", "x", 7, 2);
  source.LanguageCode = "sr";
  source.CountryCode = "RS";
  source.ExtraList = {"e"};
  source.LocaleSubLanguage = 2;
  auto copy = source.Clone();
  // The source is changed after the clone, so the copy passes only if it has lists of its own.
  source.SubLanguages.push_back("6");
  source.ExtraList.clear();
  EXPECT_EQ(copy->GetSubLanguagesText(), "2");
  EXPECT_EQ(copy->GetExtraListText(), "e");
  EXPECT_EQ(copy->LanguageCode, "sr");
  EXPECT_EQ(copy->CountryCode, "RS");
  EXPECT_EQ(copy->LocaleSubLanguage, 2);
  // 238 is the charset derived from code page 1250, carried over with the other fields.
  EXPECT_EQ(copy->Charset, 238);
  EXPECT_EQ(copy->ExtraValue, 7);
  EXPECT_EQ(copy->GetFlags(), 2);

  // The argument picks the name: 0 and 2 give the English one, 1 the native one, and 3 the text
  // passed in. The script is written after a comma, so the stored "Serbian (Latin)" reads
  // "Serbian, Latin", and "srpski" gains a qualifier that it doesn't have in the field.
  EXPECT_EQ(copy->GetName(0), "Serbian, Latin");
  EXPECT_EQ(copy->GetName(1), "srpski, Latin");
  EXPECT_EQ(copy->GetName(2), "Serbian, Latin");
  EXPECT_EQ(copy->GetName(3, "as passed"), "as passed");
}
