// Joining the lines of memo properties into one row per property.
#include <gtest/gtest.h>

#include "conversion_util.h"
#include "project/preprocessor.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// Memo lines under this scanner id are joined; the other id used below leaves them as separate
// rows.
const char kPre[] = "{B0885211-D5E5-4932-8222-A80BD737E4B6}";
const char kMemo[] = "componenttype=\"TMemo\"";

// The native and translated texts carry their own enclosing double quotes, which are gone again in
// the rows read back. A row counts as a memo line unless another type is given.
ProjectRow Line(const std::string& name, const std::string& native, std::vector<std::pair<std::string, std::string>> langs,
                const std::string& type = kMemo) {
  return {name, native, std::move(langs), type};
}

struct Written {
  std::string native;
  std::vector<std::string> translations;
};

// Runs a whole conversion and reads the dictionary back, so the tests compare what was stored, in
// stored order, and not the joining step alone.
std::vector<Written> Convert(const std::vector<std::string>& languages, const std::vector<ProjectRow>& rows,
                             bool preprocess = true, const char* scanner = kPre) {
  ConversionFixture f(ProjectXml(languages, rows, scanner));
  // EXPECT_TRUE and not ASSERT_TRUE, which returns without a value and so does not compile in a
  // function that returns one.
  EXPECT_TRUE(f.Convert(2, true, preprocess));
  std::vector<Written> out;
  for (const TQdxRow& row : f.Read().Rows) {
    Written w{Utf8Of(row.Native), {}};
    for (const TQdxText& t : row.Translations) w.translations.push_back(Utf8Of(t));
    out.push_back(w);
  }
  return out;
}

// Four rows become two. Index 1 is missing and leaves an empty line, and of the two lines with
// index 2 the first wins, so "Again" and "Encore" are dropped.
TEST(PreProcessor, JoinsLinesWithGapsAndKeepsOtherRowsFirst) {
  std::vector<Written> rows = Convert(
      {"de_DE", "fr_FR"},
      {Line("Forms.F.Memo1.Lines.Strings[0]", "\"  One \"", {{"de_DE", "\" Eins \""}, {"fr_FR", "\"Un\""}}),
       Line("Forms.F.Button1.Caption", "\"OK\"", {{"de_DE", "\"Gut\""}}, "componenttype=\"TButton\""),
       Line("Forms.F.Memo1.Lines.Strings[2]", "\"Three\"", {{"fr_FR", "\"Trois\""}}),
       Line("Forms.F.Memo1.Lines.Strings[2]", "\"Again\"", {{"fr_FR", "\"Encore\""}})});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].native, "OK");
  EXPECT_EQ(rows[1].native, "One\r\n\r\nThree");  // native lines are trimmed
  EXPECT_EQ(rows[1].translations, (std::vector<std::string>{" Eins \r\n\r\n", "Un\r\n\r\nTrois"}));
}

TEST(PreProcessor, ALanguageWithoutAnyTranslatedLineKeepsTheNativeText) {
  std::vector<Written> rows = Convert(
      {"de_DE", "fr_FR"}, {Line("Forms.F.Memo1.Lines.Strings[0]", "\"One\"", {{"de_DE", "\"Eins\""}}),
                           Line("Forms.F.Memo1.Lines.Strings[1]", "\"Two\"", {})});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].translations, (std::vector<std::string>{"Eins\r\n", ""}));
}

// MemoB comes first in the project but second in the result, and A1 stands before A0 yet follows
// it once joined: properties go by name, lines by index. The lower-case name still adds its line
// to MemoB.
TEST(PreProcessor, PropertiesInNameOrderAndCaseBlind) {
  std::vector<Written> rows = Convert(
      {"de_DE"}, {Line("Forms.F.MemoB.Lines.Strings[0]", "\"B0\"", {{"de_DE", "\"b0\""}}),
                  Line("Forms.F.MemoA.Lines.Strings[1]", "\"A1\"", {{"de_DE", "\"a1\""}}),
                  Line("forms.f.memob.lines.Strings[1]", "\"B1\"", {{"de_DE", "\"b1\""}}),
                  Line("Forms.F.MemoA.Lines.Strings[0]", "\"A0\"", {{"de_DE", "\"a0\""}})});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].native, "A0\r\nA1");
  EXPECT_EQ(rows[1].native, "B0\r\nB1");
  EXPECT_EQ(rows[1].translations[0], "b0\r\nb1");
}

// Only the outer pair of quotes is removed. The doubled quotes inside stay doubled, and the
// apostrophes are kept.
TEST(PreProcessor, QuotesReachTheDictionaryExactly) {
  std::vector<Written> rows =
      Convert({"de_DE"}, {Line("Forms.F.M.Lines.Strings[0]", "\"Say \"\"hi\"\"\"", {{"de_DE", "\"'Sag' \"\"hallo\"\"\""}})});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].native, "Say \"\"hi\"\"");
  EXPECT_EQ(rows[0].translations[0], "'Sag' \"\"hallo\"\"");
}

TEST(PreProcessor, OtherPropertiesOfAMemoJoinIntoAnEmptyRow) {
  // Rows without ".Strings[" file under the empty name with index -1: the
  // joined row is empty and so not written; their texts go nowhere.
  ConversionFixture f(ProjectXml({"de_DE"}, {Line("Forms.F.Memo1.Hint", "\"Hint\"", {{"de_DE", "\"Tipp\""}}),
                                             Line("Forms.F.Memo1.Text", "\"T\"", {{"de_DE", "\"t\""}})},
                                 kPre));
  // The events of earlier conversions may still be in the log, so its length is noted first and
  // only what follows is searched. Two source rows were joined into one, hence "1 rows" in the
  // message.
  size_t before = EventCount();
  ASSERT_TRUE(f.Convert(0, true, true));
  EXPECT_TRUE(f.Read().Rows.empty());
  std::vector<std::string> events = EventsSince(before);
  EXPECT_NE(std::find(events.begin(), events.end(), "Info: Skipped writing of 1 rows with no translations."),
            events.end());
}

// Joining needs both the scanner id and the option: two rows stay two when either is missing, and
// become one when both are there.
TEST(PreProcessor, OnlyTheFirstScannerIsPreProcessed) {
  std::vector<ProjectRow> lines = {Line("Forms.F.M.Lines.Strings[0]", "\"a\"", {{"de_DE", "\"x\""}}),
                                   Line("Forms.F.M.Lines.Strings[1]", "\"b\"", {{"de_DE", "\"y\""}})};
  EXPECT_EQ(Convert({"de_DE"}, lines, true, "{24B4F2FC-A33F-46E2-A77A-39062298923A}").size(), 2u);
  EXPECT_EQ(Convert({"de_DE"}, lines, false).size(), 2u);
  EXPECT_EQ(Convert({"de_DE"}, lines, true).size(), 1u);
}

// The exact list also fixes the order: joining comes after the languages are written and before
// the translations.
TEST(PreProcessor, ThePreProcessingTaskIsShown) {
  ConversionFixture f(ProjectXml({"de_DE"}, {Line("Forms.F.M.Lines.Strings[0]", "\"a\"", {{"de_DE", "\"x\""}})}, kPre));
  RecordingProgress progress;
  ASSERT_TRUE(f.Convert(0, true, true, &progress));
  EXPECT_EQ(progress.tasks, (std::vector<std::string>{"Starting...", "Loading lpj file...", "Writing languages...",
                                                       "Pre-processing multiline string properties...",
                                                       "Writing translations...", "Finishing..."}));
}

// The index is what stands between the bracket and the last character, if that is a number. "[3]"
// gives 3, but "[12]x" leaves "12]" and so -1, the same value as for "[-1]" or no number at all. A
// bad index does not affect the property name, which depends only on finding ".Strings[" in
// exactly that case.
TEST(PreProcessor, PropertyNameAndLineIndex) {
  const std::vector<std::tuple<std::string, std::string, int>> cases = {
      {"Form1.Memo1.Lines.Strings[3]", "Form1.Memo1.Lines", 3},
      {"Form1.Memo1.Lines.Strings[12]x", "Form1.Memo1.Lines", -1},
      {"Form1.Memo1.Lines.Strings[]", "Form1.Memo1.Lines", -1},
      {"Form1.Memo1.Lines.Strings[-1]", "Form1.Memo1.Lines", -1},
      {"Form1.Memo1.Lines.Strings[a]", "Form1.Memo1.Lines", -1},
      {"Form1.Memo1.Hint", "", -1},
      {"Form1.Memo1.lines.strings[2]", "", 2},  // no ".Strings[": from the first "["
      {"1234", "", 123},  // no bracket: everything but the last character
  };
  for (const auto& [name, property, index] : cases) {
    EXPECT_EQ(TLPJ_PreProcessor::PropertyName(name), property) << name;
    EXPECT_EQ(TLPJ_PreProcessor::LineIndex(name), index) << name;
  }
}

}  // namespace
