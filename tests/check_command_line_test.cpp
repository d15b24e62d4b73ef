// lpj2qdxbuild -check, the statistics of -verbose and -report:, run as a
// real process.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "conversion_util.h"
#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// A folder with the projects of the tests; the temporary folder is a
// sub-folder that must stay empty.
class CheckCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = dir_ / "tmp";
    mkdir(tmp_.c_str(), 0755);
    WriteFile(dir_ / "Positions.lpj", ReadFile(Fixture("check/positions.lpj")));
    WriteFile(dir_ / "Clean.lpj", ReadFile(Fixture("minimal.lpj")));
    // "Gut." ends with a full stop where "OK" does not: one warning.
    WriteFile(dir_ / "Warning.lpj", Replaced(ReadFile(Fixture("minimal.lpj")), "\"Gut\"", "\"Gut.\""));
  }

  // Runs in the folder, so that the project names in the findings are short.
  ChildResult Run(const std::vector<std::string>& args) {
    ChildOptions options;
    options.env = {"TMPDIR=" + tmp_, "SOURCE_DATE_EPOCH=1700000000"};
    options.workingDir = dir_.path();
    return RunChild(LPJ2QDXBUILD_EXE, args, options);
  }

  TempDir dir_;
  std::string tmp_;
};

TEST_F(CheckCommandLineTest, FindingsSummaryAndExitCode) {
  struct Case {
    std::vector<std::string> args;
    std::string dictionary;
    int exitCode;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-file:Positions.lpj", "-preprocess", "-check"}, "Positions.qdx", 4,
       "Positions.lpj:12:11: error: Forms.TForm1.Label1.Caption [de]: placeholders differ: the native text has "
       "\"%s\", the translation \"\"\n"
       "Positions.lpj:12:47: warning: Forms.TForm1.Label1.Caption [ru]: the translation ends with \".\", the native "
       "text does not\n"
       "Positions.lpj:15:2: warning: Forms.TForm1.Memo1.Lines [de]: the translation ends with white space, the native "
       "text does not\n"
       "Positions.lpj:15:2: warning: Forms.TForm1.Memo1.Lines [de]: lines left empty in the translation: 2\n"
       "Positions.lpj:15:28: warning: Forms.TForm1.Memo1.Lines [ru]: the translation ends with \".\", the native text "
       "does not\n"
       "lpj2qdxbuild: checked 4 translations: 1 errors, 4 warnings\n"},
      {{"-CHECK", "-file:./Positions.lpj"}, "Positions.qdx", 4,
       "./Positions.lpj:12:11: error: Forms.TForm1.Label1.Caption [de]: placeholders differ: the native text has "
       "\"%s\", the translation \"\"\n"
       "./Positions.lpj:12:47: warning: Forms.TForm1.Label1.Caption [ru]: the translation ends with \".\", the "
       "native text does not\n"
       "./Positions.lpj:13:102: warning: Forms.TForm1.Memo1.Lines.Strings[1] [ru]: the translation ends with \".\", "
       "the native text does not\n"
       "lpj2qdxbuild: checked 5 translations: 1 errors, 2 warnings\n"},
      {{"-file:Warning.lpj", "-check"}, "Warning.qdx", 0,
       "Warning.lpj:12:11: warning: Forms.TForm1.Button1.Caption [de_DE]: the translation ends with \".\", the "
       "native text does not\n"
       "lpj2qdxbuild: checked 1 translations: 0 errors, 1 warnings\n"},
      {{"-file:Clean.lpj", "-check"}, "Clean.qdx", 0, "lpj2qdxbuild: checked 1 translations: 0 errors, 0 warnings\n"},
      {{"-file:Positions.lpj", "-preprocess"}, "Positions.qdx", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> unchecked;
    for (const std::string& arg : c.args)
      if (arg != "-check" && arg != "-CHECK") unchecked.push_back(arg);
    const std::string dictionary = dir_ / c.dictionary;
    ASSERT_EQ(Run(unchecked).exitCode, 0);
    const std::string plain = ReadFile(dictionary);

    ChildResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    // The checks change no byte of the dictionary, errors or not.
    EXPECT_EQ(ReadFile(dictionary), plain);
    EXPECT_EQ(ListDir(tmp_).size(), 0u) << "a temporary file was left behind";
  }
}

// After the events, one line per language in column order: the rows written
// or skipped as untranslated, and how many of them have a text in the
// language.
TEST_F(CheckCommandLineTest, VerboseStatistics) {
  WriteFile(dir_ / "Counts.lpj",
            ProjectXml({"de", " fr ", "ja"}, {
                                                 {"String.U.SOpen", "\"Open\"", {{"de", "\"Offnen\""}, {" fr ", "\"Ouvrir\""}}},
                                                 {"String.U.SSave", "\"Save\"", {{"de", "\"Sichern\""}}},
                                                 {"String.U.SQuit", "\"Quit\"", {{"de", "\"Ende\""}}},
                                                 {"String.U.SHelp", "\"Help\"", {}},
                                             }));
  WriteFile(dir_ / "Empty.lpj", ProjectXml({"de"}, {{"String.U.SHelp", "\"Help\"", {}}}));
  WriteFile(dir_ / "None.lpj", ProjectXml({"de"}, {}));
  struct Case {
    std::string project;
    std::string statistics;
  };
  for (const Case& c : std::vector<Case>{
           // The row without any translation counts: every language is missing it.
           {"Counts.lpj",
            "de: 3 of 4 rows translated (75%)\nfr: 1 of 4 rows translated (25%)\nja: 0 of 4 rows translated (0%)\n"},
           {"Empty.lpj", "de: 0 of 1 rows translated (0%)\n"},
           {"None.lpj", "de: 0 of 0 rows translated\n"},
       }) {
    SCOPED_TRACE(c.project);
    ChildResult r = Run({"-file:" + c.project, "-verbose"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    size_t done = r.out.find("Info: Done writing.\n");
    ASSERT_NE(done, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(done + std::string("Info: Done writing.\n").size()), c.statistics);
  }
}

// The report's counts are those of the dictionary read back.
TEST_F(CheckCommandLineTest, ReportAgreesWithTheDictionary) {
  WriteFile(dir_ / "Rows.lpj",
            ProjectXml({"de_DE", " fr_FR "},
                       {
                           {"Forms.TMain.Open.Caption", "\"Open\"", {{"de_DE", "\"Offnen\""}, {" fr_FR ", "\"Ouvrir\""}},
                            "componentname=\"Open\""},
                           {"Forms.TMain.Save.Caption", "\"Save %d\"", {{"de_DE", "\"Sichern\""}}},
                           {"Forms.TMain.Save.Hint", "\"SAVE %d\"", {{"de_DE", "\"Sichern\""}}},  // duplicate
                           {"Forms.TMain.Quit.Caption", "\"Quit\"", {}},                        // untranslated
                           {"String.U.SDone", "\"Done\"", {{" fr_FR ", "\"Fini\""}}},
                       }));
  for (bool check : {true, false}) {
    SCOPED_TRACE(check ? "-check" : "no -check");
    std::vector<std::string> args = {"-file:Rows.lpj", "-report:out/Rows.json"};
    if (check) args.push_back("-check");
    mkdir((dir_ / "out").c_str(), 0755);
    ChildResult r = Run(args);
    EXPECT_EQ(r.exitCode, check ? 4 : 0) << r.err;
    TQdxDictionary d = TQdxDictionary::FromFile(dir_ / "Rows.qdx");
    int translated[2] = {0, 0};
    for (const TQdxRow& row : d.Rows)
      for (int j = 0; j < 2; ++j) translated[j] += row.Translations[j].Empty() ? 0 : 1;
    const int written = static_cast<int>(d.Rows.size());
    ASSERT_EQ(written, 3);
    auto n = [](int value) { return std::to_string(value); };
    std::string expected =
        "{\n"
        "  \"project\": \"Rows.lpj\",\n"
        "  \"dictionary\": \"Rows.qdx\",\n"
        "  \"rows\": {\"written\": " + n(written) + ", \"untranslated\": 1, \"duplicates\": 1, \"withoutComponentName\": 3},\n"
        "  \"languages\": [\n"
        "    {\"code\": \"de_DE\", \"name\": \"German\", \"translated\": " + n(translated[0]) +
        ", \"untranslated\": " + n(written + 1 - translated[0]) +
        ", \"missing\": [\"Forms.TMain.Quit.Caption\", \"String.U.SDone\"]},\n"
        "    {\"code\": \"fr_FR\", \"name\": \"French\", \"translated\": " + n(translated[1]) +
        ", \"untranslated\": " + n(written + 1 - translated[1]) +
        ", \"missing\": [\"Forms.TMain.Save.Caption\", \"Forms.TMain.Quit.Caption\"]}\n"
        "  ],\n";
    expected += check ? "  \"findings\": [\n"
                        "    {\"severity\": \"error\", \"check\": \"placeholders\", \"row\": \"Forms.TMain.Save.Caption\", "
                        "\"language\": \"de_DE\", \"line\": 12, \"column\": 72, \"message\": \"placeholders differ: the "
                        "native text has \\\"%d\\\", the translation \\\"\\\"\"}\n"
                        "  ]\n"
                      : "  \"findings\": []\n";
    expected += "}\n";
    EXPECT_EQ(ReadFile(dir_ / "out/Rows.json"), expected);
    EXPECT_EQ(translated[0], 2);
    EXPECT_EQ(translated[1], 2);
    EXPECT_EQ(ListDir(dir_ / "out"), std::vector<std::string>{"Rows.json"});
  }
}

// A failed conversion writes no report and leaves an old one as it was; a
// report that cannot be written is an error naming it. No temporary file
// stays behind either way.
TEST_F(CheckCommandLineTest, ReportOnlyAfterASuccessfulConversion) {
  WriteFile(dir_ / "Broken.lpj", "<project><languages></project>");
  WriteFile(dir_ / "Old.json", "old");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string errPart;
  };
  for (const Case& c : std::vector<Case>{
           {{"-file:Broken.lpj", "-report:Old.json"}, 3, "Broken.lpj"},
           {{"-file:Clean.lpj", "-report:missing/Report.json"}, 3, "missing/Report.json"},
           {{"-file:Clean.lpj", "-report:tmp"}, 3, "'tmp'"},
           {{"-file:Clean.lpj", "-report:"}, 1, ""},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ChildResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir_ / "Old.json"), "old");
    EXPECT_EQ(ListDir(tmp_).size(), 0u);
    for (const std::string& name : ListDir(dir_.path())) EXPECT_EQ(name.find(".lpj2qdx-"), std::string::npos) << name;
  }
  // Each -report: writes a report.
  ChildResult r = Run({"-file:Clean.lpj", "-report:First.json", "-REPORT:Old.json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadFile(dir_ / "First.json").rfind("{\n  \"project\": \"Clean.lpj\",", 0), 0u);
  EXPECT_EQ(ReadFile(dir_ / "Old.json"), ReadFile(dir_ / "First.json"));
}

}  // namespace

namespace {

// Nothing a project holds starts a line of its own on standard error: a
// row name with a line feed cannot forge a finding, a placeholder with one
// does not split its finding, and a CR cannot overwrite the line on a
// terminal.
TEST_F(CheckCommandLineTest, ProjectTextCannotForgeALine) {
  WriteFile(dir_ / "Hostile.lpj",
            ProjectXml({"de"}, {
                                   {"Forms.T.b&#10;injected.lpj:1:1: error: fake [xx]: bogus", "\"%s\"", {{"de", "\"x\""}}},
                                   {"Forms.T.c&#13;\\n", "\"{0,choice,0#none&#10;1#one}\"", {{"de", "\"keine\""}}},
                               }));
  ChildResult r = Run({"-file:Hostile.lpj", "-check"});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err,
            "Hostile.lpj:10:98: error: Forms.T.b\\ninjected.lpj:1:1: error: fake [xx]: bogus [de]: placeholders differ: "
            "the native text has \"%s\", the translation \"\"\n"
            "Hostile.lpj:11:84: error: Forms.T.c\\r\\\\n [de]: placeholders differ: the native text has "
            "\"{0,choice,0#none\\n1#one}\", the translation \"\"\n"
            "Hostile.lpj:11:84: warning: Forms.T.c\\r\\\\n [de]: line breaks differ: the native text has 1, the "
            "translation 0\n"
            "lpj2qdxbuild: checked 2 translations: 2 errors, 1 warnings\n");
}

}  // namespace

namespace {

// The checks of a code-page dictionary's characters, of line breaks and of
// "lang" ids that name no project language, in the order the conversion
// takes the rows: a native text's finding before its row's translations,
// the ids of no project language after them (also in a row that is not
// written for want of a translation); a joined memo's native text and
// translations stand at its lowest line with a text.
TEST_F(CheckCommandLineTest, LinesCodePageAndLanguageFindings) {
  WriteFile(dir_ / "New.lpj", ReadFile(Fixture("check/new_checks.lpj")));
  const std::string hold = " cannot hold are written as \"?\": ";
  const std::string notWritten = " is not a language of the project: this text is not written\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"-file:New.lpj", "-charset:codepage", "-preprocess", "-check"},
       "New.lpj:15:42: warning: String.PriceU.SPrice [en_US]: characters that code page 1252" + hold + "\"\u20b9\"\n"
       "New.lpj:16:11: warning: String.PriceU.SPrice [ja_JP]: characters that code page 932" + hold + "\"\u20ac\"\n"
       "New.lpj:17:11: warning: String.PriceU.SPrice [ru]: characters that code page 1251" + hold +
           "\"\U0001F600\", \"\u20b9\"\n"
       "New.lpj:16:41: warning: String.PriceU.SPrice [ru-RU]: \"ru-RU\"" + notWritten +
       "New.lpj:21:62: warning: String.PriceU.SNew [de]: \"de\"" + notWritten +
       "New.lpj:24:82: warning: String.PriceU.STwoLines [ru]: line breaks differ: the native text has 1, the "
       "translation 0\n"
       "New.lpj:22:78: warning: Forms.TMain.Memo1.Lines [en_US]: characters that code page 1252" + hold +
           "\"\u20b9\"\n"
       "New.lpj:23:11: warning: Forms.TMain.Memo1.Lines [ja_JP]: the translation ends with white space, the native "
       "text does not\n"
       "New.lpj:23:11: warning: Forms.TMain.Memo1.Lines [ja_JP]: lines left empty in the translation: 2\n"
       "New.lpj:20:32: warning: Forms.TMain.Memo1.Lines [ru]: the translation starts with white space, the native "
       "text does not\n"
       "New.lpj:20:32: warning: Forms.TMain.Memo1.Lines [ru]: lines left empty in the translation: 1\n"
       "New.lpj:20:11: warning: Forms.TMain.Memo1.Lines []: \"\"" + notWritten +
       "New.lpj:23:39: warning: Forms.TMain.Memo1.Lines [xx]: \"xx\"" + notWritten +
       "lpj2qdxbuild: checked 5 translations: 0 errors, 13 warnings\n"},
      // UTF-16 holds every character; memo lines one by one.
      {{"-file:New.lpj", "-check"},
       "New.lpj:16:41: warning: String.PriceU.SPrice [ru-RU]: \"ru-RU\"" + notWritten +
       "New.lpj:20:11: warning: Forms.TMain.Memo1.Lines.Strings[1] []: \"\"" + notWritten +
       "New.lpj:21:62: warning: String.PriceU.SNew [de]: \"de\"" + notWritten +
       "New.lpj:23:39: warning: Forms.TMain.Memo1.Lines.Strings[0] [xx]: \"xx\"" + notWritten +
       "New.lpj:24:82: warning: String.PriceU.STwoLines [ru]: line breaks differ: the native text has 1, the "
       "translation 0\n"
       "lpj2qdxbuild: checked 5 translations: 0 errors, 5 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> unchecked(c.args.begin(), c.args.end() - 1);
    ASSERT_EQ(Run(unchecked).exitCode, 0);
    const std::string plain = ReadFile(dir_ / "New.qdx");
    ChildResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(ReadFile(dir_ / "New.qdx"), plain) << "the checks change no byte of the dictionary";
  }
}

// R counts the rows skipped as untranslated: every language is missing
// them. -verbose and the report agree, and the report names the rows.
TEST_F(CheckCommandLineTest, RowsMissingInALanguage) {
  WriteFile(dir_ / "New.lpj", ReadFile(Fixture("check/new_checks.lpj")));
  ChildResult r = Run({"-file:New.lpj", "-preprocess", "-verbose", "-report:New.json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Info: Done writing.\nja_JP: 2 of 4 rows translated (50%)\nru: 3 of 4 rows translated (75%)\n"),
            std::string::npos)
      << r.out;
  const std::string report = ReadFile(dir_ / "New.json");
  EXPECT_NE(report.find("\"rows\": {\"written\": 3, \"untranslated\": 1, \"duplicates\": 0, \"withoutComponentName\": 0}"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("{\"code\": \"ja_JP\", \"name\": \"Japanese\", \"translated\": 2, \"untranslated\": 2, "
                        "\"missing\": [\"String.PriceU.SNew\", \"String.PriceU.STwoLines\"]},\n"
                        "    {\"code\": \"ru\", \"name\": \"Russian\", \"translated\": 3, \"untranslated\": 1, "
                        "\"missing\": [\"String.PriceU.SNew\"]}\n"),
            std::string::npos)
      << report;
}

}  // namespace
