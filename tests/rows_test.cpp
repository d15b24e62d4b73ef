// What a conversion writes: rows, contexts, duplicates, joined memo lines,
// encodings and the info block, read back from the dictionary.
#include <gtest/gtest.h>

#include "conversion_util.h"
#include "engine/contexted_translation.h"
#include "text/utf.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// The target language of the tests that need only one. It serves both as the project's language
// list and as the rows' lang id; the two must name the same language, or the translation is
// dropped with a warning.
const char kDe[] = "de_DE";

// One row name with its extra attributes, and the result expected of a context-sensitive
// conversion. with_drc adds a DRC file that defines Unit1_SHello as 65001.
struct ContextCase {
  std::string name;
  std::string attributes;
  bool with_drc;
  std::string context1, context2;
  // The expected progress.Tag(): 1 when a form row has no componentname attribute, so that its
  // component has to come from the row name, else 0.
  int without_component_names;
};

// Without a componentname, the second context of a form row is the item before the last, so
// "Button1.Font.Name" gives "Font"; for "Items.Strings[2]" and "Lines.Strings[0]" it is the
// component that owns the list. A form's own property, as in "Forms.TForm1.Caption", leaves it
// empty even when a componentname is given.
TEST(Rows, ContextOfEveryRowNameShape) {
  // For string rows, a DRC match replaces both contexts: Unit1 and SHello become an empty first
  // context and the id 65001. A name that the DRC file lacks keeps its unit and identifier. The
  // prefixes "Forms" and "String" are matched with case, so "forms." yields two empty contexts.
  const std::vector<ContextCase> cases = {
      {"Forms.TForm1.Button1.Caption", "", false, "TForm1", "Button1", 1},
      {"Forms.TForm1.Button1.Caption", "componentname=\"OKButton\"", false, "TForm1", "OKButton", 0},
      {"Forms.TForm1.ListBox1.Items.Strings[2]", "", false, "TForm1", "ListBox1", 1},
      {"Forms.TForm1.Memo1.Lines.Strings[0]", "", false, "TForm1", "Memo1", 1},
      {"Forms.TForm1.Button1.Font.Name", "", false, "TForm1", "Font", 1},
      {"Forms.TForm1.Caption", "", false, "TForm1", "", 1},
      {"Forms.TForm1.Caption", "componentname=\"Form1\"", false, "TForm1", "", 0},
      {"forms.TForm1.Button1.Caption", "", false, "", "", 0},
      {"String.Unit1.SHello", "", true, "", "65001", 0},
      {"String.Unit1.SHello", "", false, "Unit1", "SHello", 0},
      {"String.unit1.shello", "", true, "", "65001", 0},  // DRC keys ignore case
      {"String.Unit1.SOther", "", true, "Unit1", "SOther", 0},
      {"String.SHello", "", false, "", "SHello", 0},
      {"Other.Unit1.SHello", "", false, "", "", 0},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.name + " " + c.attributes);
    ConversionFixture f(ProjectXml({kDe}, {{c.name, "\"Hello\"", {{kDe, "\"Hallo\""}}, c.attributes}}),
                        c.with_drc ? "#define Unit1_SHello 65001\n" : "");
    RecordingProgress progress;
    ASSERT_TRUE(f.Convert(0, true, false, &progress));
    TQdxDictionary d = f.Read();
    ASSERT_EQ(d.Rows.size(), 1u);
    // Both contexts are present in a context-sensitive table even when they are empty, which is
    // why they are read here without a test for a value.
    EXPECT_EQ(Utf8Of(*d.Rows[0].Context1), c.context1);
    EXPECT_EQ(Utf8Of(*d.Rows[0].Context2), c.context2);
    EXPECT_EQ(progress.Tag(), c.without_component_names);

    // A flat table has no contexts and counts nothing.
    RecordingProgress flat;
    // The same fixture is converted again, so the second run replaces the dictionary that the
    // first one wrote.
    ASSERT_TRUE(f.Convert(0, false, false, &flat));
    EXPECT_FALSE(f.Read().Rows[0].Context1.has_value());
    EXPECT_EQ(flat.Tag(), 0);
  }
}

// Joined bare, Unit1 with SHello and Unit1S with Hello both give "Unit1SHello", and the native
// text is the same too.
TEST(Rows, ContextsThatJoinAlikeStayApart) {
  // Without a separator between the contexts, these two rows would merge.
  ConversionFixture f(ProjectXml({kDe}, {{"String.Unit1.SHello", "\"Hi\"", {{kDe, "\"A\""}}},
                                         {"String.Unit1S.Hello", "\"Hi\"", {{kDe, "\"B\""}}}}));
  ASSERT_TRUE(f.Convert());
  EXPECT_EQ(f.Read().Rows.size(), 2u);
}

// With contexts, the eight rows split into three written, three duplicates and two without a
// translation. The key is the two contexts and the case-folded native text, and the first row of a
// key wins, so the Hint, the "OPEN" and the "STRASSE" rows go.
TEST(Rows, DuplicatesAndUntranslatedRowsAreSkippedAndCounted) {
  std::vector<ProjectRow> rows = {
      {"Forms.TForm1.Button1.Caption", "\"Open\"", {{kDe, "\"Offen\""}}},
      {"Forms.TForm1.Button1.Hint", "\"Open\"", {{kDe, "\"Offen!\""}}},     // same contexts: duplicate
      {"Forms.TForm1.Button1.Text", "\"OPEN\"", {{kDe, "\"OFFEN\""}}},      // differs in case only
      {"Forms.TForm1.Button2.Caption", "\"Open\"", {{kDe, "\"\""}}},         // no translation
      {"Forms.TForm1.Button3.Caption", "\"Open\"", {{kDe, "\"\u00d6ffnen\""}}},  // other component
      {"Forms.TForm1.Button4.Caption", "\"Stra\u00dfe\"", {{kDe, "\"x\""}}},
      {"Forms.TForm1.Button4.Hint", "\"STRASSE\"", {{kDe, "\"y\""}}},     // full case folding
      {"Forms.TForm1.Button5.Caption", "\"Empty\"", {{kDe, "   "}}},         // blanks only
  };
  {
    ConversionFixture f(ProjectXml({kDe}, rows));
    // The event log outlives a conversion, so the count taken beforehand limits the search to this
    // run's events.
    size_t before = EventCount();
    ASSERT_TRUE(f.Convert(0, true));
    TQdxDictionary d = f.Read();
    ASSERT_EQ(d.Rows.size(), 3u);
    EXPECT_EQ(Utf8Of(d.Rows[0].Translations[0]), "Offen");
    EXPECT_EQ(Utf8Of(d.Rows[1].Translations[0]), "\u00d6ffnen");
    EXPECT_EQ(Utf8Of(d.Rows[2].Native), "Stra\u00dfe");
    std::vector<std::string> events = EventsSince(before);
    EXPECT_NE(std::find(events.begin(), events.end(), "Info: Skipped writing of 2 rows with no translations."),
              events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Info: Skipped writing of 3 duplicate QDX rows contexts."),
              events.end());
  }
  {
    // A flat table keeps the first row of each native text.
    ConversionFixture f(ProjectXml({kDe}, rows));
    ASSERT_TRUE(f.Convert(0, false));
    TQdxDictionary d = f.Read();
    ASSERT_EQ(d.Rows.size(), 2u);
    EXPECT_EQ(Utf8Of(d.Rows[0].Translations[0]), "Offen");
  }
}

// A row's translations stand at the positions of the project's languages, not in the order of its
// lang elements; ids match whatever their case.
TEST(Rows, TranslationsFollowTheLanguageOrder) {
  ConversionFixture f(ProjectXml({"de_DE", "fr_FR", "ru_RU"},
                                 {{"String.U.S1", "\"\"Quoted\"\"",
                                   {{"RU_ru", "\"\u041f\u0440\u0438\u0432\u0435\u0442\""},
                                    {"de_DE", "\"Eins\""},
                                    {"de_DE", "\"Zwei\""},     // a later one wins
                                    {"xx_XX", "\"lost\""},     // not a project language
                                    {"fr_FR", "\"\""}}}}));  // two quotes: no translation
  size_t before = EventCount();
  for (uint8_t charset : {0, 1, 2}) {
    SCOPED_TRACE(int(charset));
    ASSERT_TRUE(f.Convert(charset));
    TQdxDictionary d = f.Read();
    ASSERT_EQ(d.Rows.size(), 1u);
    const TQdxRow& row = d.Rows[0];
    // Only charset 1 stores text in a code page per language, so only there must the reader name
    // the right one; 0 stands for the other two encodings.
    int ru = charset == 1 ? 1251 : 0, de = charset == 1 ? 1252 : 0;
    // Just one outer pair of quotes is removed from a text, so the inner pair stays.
    EXPECT_EQ(Utf8Of(row.Native, de), "\"Quoted\"");
    ASSERT_EQ(row.Translations.size(), 3u);
    EXPECT_EQ(Utf8Of(row.Translations[0], de), "Zwei");
    // A missing translation keeps its place as an empty text; otherwise the Russian one would move
    // into the French column.
    EXPECT_EQ(Utf8Of(row.Translations[1]), "");
    // Written in the code page of the project's ru_RU, whatever the id's case.
    EXPECT_EQ(Utf8Of(row.Translations[2], ru), "\u041f\u0440\u0438\u0432\u0435\u0442");
  }
  std::vector<std::string> events = EventsSince(before);
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "Warning: Dropped 1 translations whose \"lang\" id is not a language of the project."),
            events.end());
}

TEST(Rows, EncodingsOfNonLatinLanguages) {
  const std::string ja = "\u65e5\u672c\u8a9e", ar = "\u0645\u0631\u062d\u0628\u0627", emoji = "\U0001F600";
  ConversionFixture f(ProjectXml({"ja_JP", "ar_SA", "pl_PL"},
                                 {{"String.U.S1", "\"Hi " + emoji + "\"",
                                   {{"ja_JP", "\"" + ja + "\""}, {"ar_SA", "\"" + ar + "\""},
                                    {"pl_PL", "\"" + ja + " \u0142\""}}}}));
  ASSERT_TRUE(f.Convert(1));
  TQdxDictionary d = f.Read();
  EXPECT_EQ(d.Header.Encoding, 1);
  EXPECT_EQ(Utf8Of(d.Rows[0].Translations[0], 932), ja);
  EXPECT_EQ(Utf8Of(d.Rows[0].Translations[1], 1256), ar);
  EXPECT_EQ(Utf8Of(d.Rows[0].Translations[2], 1250), "??? \u0142");  // 1250 holds no kanji
  // The emoji is two UTF-16 units but gives a single question mark.
  EXPECT_EQ(d.Rows[0].Native.Bytes, "Hi ?");                           // nor 1252 an emoji
  // Languages has one entry ahead of the project's own, so Languages[1] belongs to
  // Translations[0].
  EXPECT_EQ(d.Languages[1].CodePage, 932);
  EXPECT_EQ(d.Languages[2].CodePage, 1256);

  ASSERT_TRUE(f.Convert(2));
  d = f.Read();
  // U+1F600 is the pair D83D DE00, which takes three bytes per half: six bytes, not the four of
  // standard UTF-8.
  EXPECT_EQ(d.Rows[0].Native.Bytes, "Hi \xed\xa0\xbd\xed\xb8\x80");  // each surrogate on its own
  EXPECT_EQ(d.Rows[0].Translations[2].Bytes, ja + " \u0142");

  ASSERT_TRUE(f.Convert(0));
  d = f.Read();
  EXPECT_EQ(d.Rows[0].Native.Units, u"Hi \U0001F600");
  EXPECT_EQ(WideToUtf8(d.Rows[0].Translations[1].Units), ar);
}

// The project has no rows: the language names are written all the same.
TEST(Rows, NativeNamesOfLanguagesInEveryEncoding) {
  ConversionFixture f(ProjectXml({"ru_RU", "hi_IN"}, {}));
  const std::string russian = "\u0440\u0443\u0441\u0441\u043a\u0438\u0439";
  ASSERT_TRUE(f.Convert(1));
  TQdxDictionary d = f.Read();
  EXPECT_EQ(Utf8Of(d.Languages[1].NativeName, 1251), russian);
  EXPECT_EQ(Utf8Of(d.Languages[1].EnglishName), "Russian");
  for (uint8_t charset : {0, 2}) {
    ASSERT_TRUE(f.Convert(charset));
    d = f.Read();
    EXPECT_EQ(Utf8Of(d.Languages[1].NativeName), russian);
    // Hindi has no ANSI code page: its name still arrives in Devanagari.
    EXPECT_EQ(Utf8Of(d.Languages[2].NativeName), "\u0939\u093f\u0928\u094d\u0926\u0940");
  }
}

TEST(Rows, TargetsAreChosenByScanner) {
  std::string xml = ProjectXml({kDe}, {{"String.U.A", "\"A\"", {{kDe, "\"a\""}}}},
                               "{b0885211-d5e5-4932-8222-a80bd737e4b6}");
  // Add a target of another scanner and one of the second kind.
  std::string others =
      "    <target scanner=\"{00000000-0000-0000-0000-000000000000}\"><stringdata>"
      "<row name=\"String.U.B\"><native>\"B\"</native><lang id=\"de_DE\">\"b\"</lang></row></stringdata></target>\n"
      "    <target SCANNER=\"{24B4F2FC-A33F-46E2-A77A-39062298923A}\"><stringdata>"
      "<row name=\"String.U.C\"><native>\"C\"</native><lang id=\"de_DE\">\"c\"</lang></row></stringdata></target>\n";
  // Placed before the closing tag, the new targets follow the one with row A, which fixes the
  // order checked below. The text sought includes the indentation that ProjectXml writes; if it
  // were not found, insert would throw.
  xml.insert(xml.find("  </targets>"), others);
  ConversionFixture f(xml);
  ASSERT_TRUE(f.Convert());
  TQdxDictionary d = f.Read();
  ASSERT_EQ(d.Rows.size(), 2u);
  EXPECT_EQ(Utf8Of(d.Rows[0].Native), "A");
  EXPECT_EQ(Utf8Of(d.Rows[1].Native), "C");
}

TEST(Rows, InfoDescriptions) {
  // Descriptions are trimmed and joined with \x14. Empty ones at either end add nothing, but one
  // between A and B leaves two separators. The expected literals are split before "B" because it
  // is a hex digit and would otherwise extend the escape.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"<infos/>", ""},
      {"<infos><info infotype=\"author\">Me</info></infos>", ""},
      {"<infos><info infotype=\"description\">  A b </info><info infotype=\"Description\">B</info></infos>",
       "A b \x14" "B"},
      {"<infos><info infotype=\"description\"/><info infotype=\"description\">A</info>"
       "<info infotype=\"description\"></info><info infotype=\"description\">B</info>"
       "<info infotype=\"description\"/></infos>",
       "A\x14\x14" "B"},
      {"<infos><info>x</info><info infotype=\"description\">caf\u00e9 \u4e2d</info></infos>", "caf\u00e9 ?"},
  };
  for (const auto& [infos, expected] : cases) {
    SCOPED_TRACE(infos);
    ConversionFixture f(ProjectXml({}, {}, "x", "en_US", infos));
    // Charset 2 shows that the description does not follow the dictionary's encoding: the Chinese
    // character still becomes a question mark.
    ASSERT_TRUE(f.Convert(2));
    TQdxDictionary d = f.Read();
    // The info block is there even when the project has no infos element.
    ASSERT_TRUE(d.Info.has_value());
    EXPECT_EQ(Utf8Of(d.Info->Description), expected);
    EXPECT_TRUE(d.Info->SecondText.Empty());
    EXPECT_TRUE(d.Info->Items.empty());
  }
}

// Once dots are commas, the name is read as a quoted comma list: A."b.c""d".e becomes
// A,"b,c""d",e, where the quoted comma does not split and the doubled quote stands for one. Blanks
// around an item go, a trailing dot gives an empty last item, and an unclosed quote runs to the
// end.
TEST(Rows, SplitNameItems) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Forms.TForm1.Button1.Caption", {"Forms", "TForm1", "Button1", "Caption"}},
      {"String.Unit1.SHello", {"String", "Unit1", "SHello"}},
      {"Forms.TForm1.", {"Forms", "TForm1", ""}},
      {"Forms. TForm1 .X", {"Forms", "TForm1", "X"}},
      {"A.\"b.c\"\"d\".e", {"A", "b,c\"d", "e"}},  // dots become commas first
      {"A.\"b\"\"c\".d", {"A", "b\"c", "d"}},
      {"A.\"open", {"A", "open"}},
  };
  for (const auto& [name, items] : cases) EXPECT_EQ(SplitName(name), items) << name;
}

}  // namespace
