// The checks a team switches on in CI, run as a real process: -check:<names>,
// -drop-broken, -baseline:, -min-translated: and several -report: files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "conversion_util.h"
#include "report/json_reader.h"
#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

constexpr char kError[] =
    "Positions.lpj:12:11: error: Forms.TForm1.Label1.Caption [de]: placeholders differ: the native text has "
    "\"%s\", the translation \"\"\n";
constexpr char kLabelWarning[] =
    "Positions.lpj:12:47: warning: Forms.TForm1.Label1.Caption [ru]: the translation ends with \".\", the native "
    "text does not\n";
constexpr char kMemoWarning[] =
    "Positions.lpj:13:102: warning: Forms.TForm1.Memo1.Lines.Strings[1] [ru]: the translation ends with \".\", "
    "the native text does not\n";

class BaselineCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = dir_ / "tmp";
    mkdir(tmp_.c_str(), 0755);
    WriteFile(dir_ / "Positions.lpj", ReadFile(Fixture("check/positions.lpj")));
  }

  ChildResult Run(const std::vector<std::string>& args) {
    ChildOptions options;
    options.env = {"TMPDIR=" + tmp_, "SOURCE_DATE_EPOCH=1700000000"};
    options.workingDir = dir_.path();
    return RunChild(LPJ2QDXBUILD_EXE, args, options);
  }

  // Writes the project with `from` replaced by `to`.
  void Edit(const std::string& from, const std::string& to) {
    std::string text = ReadFile(dir_ / "Positions.lpj");
    text.replace(text.find(from), from.size(), to);
    WriteFile(dir_ / "Positions.lpj", text);
  }

  TempDir dir_;
  std::string tmp_;
};

TEST_F(BaselineCommandLineTest, CheckSelectionAndDropBroken) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  const std::string dropped =
      "Positions.lpj:12:11: warning: Forms.TForm1.Label1.Caption [de]: dropped: placeholders differ: the native "
      "text has \"%s\", the translation \"\"\n";
  const std::vector<Case> cases = {
      {{"-file:Positions.lpj", "-check:placeholders"}, 4,
       std::string(kError) + "lpj2qdxbuild: checked 5 translations: 1 errors, 0 warnings\n"},
      {{"-file:Positions.lpj", "-CHECK:Punctuation,LINES"}, 0,
       std::string(kLabelWarning) + kMemoWarning + "lpj2qdxbuild: checked 5 translations: 0 errors, 2 warnings\n"},
      // A later check option replaces an earlier one.
      {{"-file:Positions.lpj", "-check:lines", "-check"}, 4,
       std::string(kError) + kLabelWarning + kMemoWarning +
           "lpj2qdxbuild: checked 5 translations: 1 errors, 2 warnings\n"},
      {{"-file:Positions.lpj", "-check", "-check:accelerator"}, 0,
       "lpj2qdxbuild: checked 5 translations: 0 errors, 0 warnings\n"},
      {{"-file:Positions.lpj", "-check", "-drop-broken"}, 0,
       dropped + kLabelWarning + kMemoWarning + "lpj2qdxbuild: checked 5 translations: 0 errors, 3 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ChildResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(FileExists(dir_ / "Positions.qdx"));
  }
}

// A bad option value, or an option that needs a check option without one,
// is an unrecognised argument: exit code 1 and nothing written.
TEST_F(BaselineCommandLineTest, BadArgumentsWriteNothing) {
  WriteFile(dir_ / "Base.json", "{\"findings\": []}");
  const std::vector<std::string> bad = {
      "-check:", "-check:all", "-check:lines,", "-check:,lines", "-check:lines,,accelerator", "-check:line",
      "-baseline:Base.json", "-drop-broken", "-min-translated:", "-min-translated:101", "-min-translated:-1",
      "-min-translated:5%", "-min-translated:1e2", "-min-translated: 5", "-min-translated:0x10", "-baseline:",
  };
  for (const std::string& arg : bad) {
    SCOPED_TRACE(arg);
    ChildResult r = Run({"-file:Positions.lpj", arg, "-report:Report.json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "lpj2qdxbuild: unrecognised argument '" + arg + "'\n");
    EXPECT_EQ(ListDir(dir_.path()), (std::vector<std::string>{"Base.json", "Positions.lpj", "tmp"}));
  }
}

// A baseline that cannot be read or is no report stops the run before
// anything is written: exit code 3, the file named.
TEST_F(BaselineCommandLineTest, UnusableBaselineWritesNothing) {
  mkdir((dir_ / "Folder.json").c_str(), 0755);
  struct Case {
    std::string file, content, errPart;
  };
  const std::vector<Case> cases = {
      {"Missing.json", "", "The baseline 'Missing.json' cannot be read"},
      {"Folder.json", "", "The baseline 'Folder.json' cannot be read"},
      {"Empty.json", "", "The baseline 'Empty.json' is not a report of lpj2qdxbuild: unexpected end"},
      {"Text.json", "findings", "The baseline 'Text.json' is not a report of lpj2qdxbuild"},
      {"Cut.json", "{\"findings\": [{\"check\": \"lines\"", "'Cut.json' is not a report of lpj2qdxbuild"},
      {"Array.json", "[]", "'Array.json' is not a report of lpj2qdxbuild: it has no \"findings\" array"},
      {"NoRow.json", "{\"findings\": [{\"check\": \"lines\", \"language\": \"de\", \"message\": \"m\"}]}",
       "finding 1 has no string \"row\""},
      {"BadCheck.json",
       "{\"findings\": [{\"check\": \"LINES\", \"row\": \"r\", \"language\": \"de\", \"message\": \"m\"}]}",
       "finding 1 names no check"},
      {"Deep.json", std::string(100, '[') + std::string(100, ']'), "nested deeper than 64"},
      // The text is read as JSON to its end before its findings are judged.
      {"LaterFault.json", "{\"findings\": [7, {\"check\": \"lines\",}]}", "expected a member name at line 1"},
      {"SecondBad.json",
       "{\"findings\": [{\"check\": \"lines\", \"row\": \"r\", \"language\": \"de\", \"message\": \"m\"}, 7, "
       "{\"check\": \"nope\"}]}",
       "finding 2 is not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.content.empty() || c.file == "Empty.json") WriteFile(dir_ / c.file, c.content);
    ChildResult r = Run({"-file:Positions.lpj", "-check", "-baseline:" + c.file, "-report:Report.json"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    EXPECT_FALSE(FileExists(dir_ / "Positions.qdx"));
    EXPECT_FALSE(FileExists(dir_ / "Report.json"));
    EXPECT_EQ(ListDir(tmp_).size(), 0u);
  }
  // The baseline is an input: no output may land on it.
  WriteFile(dir_ / "Base.json", "{\"findings\": []}");
  ChildResult r = Run({"-file:Positions.lpj", "-check", "-baseline:Base.json", "-report:./Base.json"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("it is the baseline 'Base.json'"), std::string::npos) << r.err;
}

// The first run writes the baseline; later runs report only new findings,
// each baseline finding knowing at most one finding of the run.
TEST_F(BaselineCommandLineTest, BaselineKnowsOldFindingsOnly) {
  ChildResult first = Run({"-file:Positions.lpj", "-check", "-report:Base.json"});
  ASSERT_EQ(first.exitCode, 4) << first.err;

  ChildResult same = Run({"-file:Positions.lpj", "-check", "-baseline:Base.json", "-report:Again.json"});
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.err, "lpj2qdxbuild: checked 5 translations: 0 errors, 0 warnings (3 known from the baseline)\n");

  // A new row (its native text differs by a space) repeats the label's
  // findings word for word: the baseline knows each of them once, so the
  // repeats are new.
  Edit("        <row name=\"Forms.TForm1.Memo1.Lines.Strings[1]\"",
       "        <row name=\"Forms.TForm1.Label1.Caption\"><native>Open  %s</native><lang id=\"de\">Offnen</lang>"
       "<lang id=\"ru\">Открыть %s.</lang></row>\n        <row name=\"Forms.TForm1.Memo1.Lines.Strings[1]\"");
  ChildResult changed = Run({"-file:Positions.lpj", "-check", "-baseline:Base.json"});
  EXPECT_EQ(changed.exitCode, 4);
  EXPECT_EQ(changed.err,
            "Positions.lpj:13:74: error: Forms.TForm1.Label1.Caption [de]: placeholders differ: the native text has "
            "\"%s\", the translation \"\"\n"
            "Positions.lpj:13:101: warning: Forms.TForm1.Label1.Caption [ru]: the translation ends with \".\", the "
            "native text does not\n"
            "lpj2qdxbuild: checked 7 translations: 1 errors, 1 warnings (3 known from the baseline)\n");

  // The same baseline read through -check:placeholders knows only what is
  // left to match; the report marks every finding.
  ChildResult selected =
      Run({"-file:Positions.lpj", "-check:placeholders", "-baseline:Base.json", "-report:Marked.json"});
  EXPECT_EQ(selected.exitCode, 4);
  TJsonValue marked = ReadJson(ReadFile(dir_ / "Marked.json"));
  std::vector<std::string> flags;
  for (const TJsonValue& f : marked.Find("findings")->Items())
    flags.push_back(f.Find("baseline")->Kind() == TJsonValue::TKind::True ? "known" : "new");
  EXPECT_EQ(flags, (std::vector<std::string>{"known", "new"}));
}

// -min-translated: with or without -check: a language below the share is an
// error line before the summary, and exit code 4.
TEST_F(BaselineCommandLineTest, MinimumShareOfTranslatedRows) {
  // Without -preprocess: de has 2 of 3 rows (66%), ru 3 of 3.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
    std::vector<bool> below;
  };
  const std::string deBelow = "lpj2qdxbuild: error: de: 2 of 3 rows translated (66%), below 67%\n";
  const std::vector<Case> cases = {
      {{"-min-translated:66"}, 0, "", {false, false}},
      {{"-min-translated:67"}, 4, deBelow, {true, false}},
      {{"-MIN-TRANSLATED:100", "-min-translated:67"}, 4, deBelow, {true, false}},
      {{"-min-translated:0"}, 0, "", {false, false}},
      {{"-min-translated:67", "-check:accelerator"}, 4,
       deBelow + "lpj2qdxbuild: checked 5 translations: 1 errors, 0 warnings\n", {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"-file:Positions.lpj", "-report:Report.json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildResult r = Run(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    TJsonValue report = ReadJson(ReadFile(dir_ / "Report.json"));
    std::vector<bool> below;
    for (const TJsonValue& language : report.Find("languages")->Items())
      below.push_back(language.Find("belowMinimum")->Kind() == TJsonValue::TKind::True);
    EXPECT_EQ(below, c.below);
  }
  // Without the option the report has no such member.
  ASSERT_EQ(Run({"-file:Positions.lpj", "-report:Plain.json"}).exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "Plain.json").find("belowMinimum"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "Plain.json").find("\"baseline\""), std::string::npos);
}

// Several reports in one run, each in the format of its extension.
TEST_F(BaselineCommandLineTest, SeveralReportsByExtension) {
  ChildResult r = Run({"-file:Positions.lpj", "-check", "-report:a.JSON", "-report:b.Sarif", "-report:c.txt",
                       "-report:d.HTM"});
  EXPECT_EQ(r.exitCode, 4);
  const std::string json = ReadFile(dir_ / "a.JSON");
  EXPECT_EQ(json.rfind("{\n  \"project\": \"Positions.lpj\",", 0), 0u);
  EXPECT_EQ(ReadFile(dir_ / "c.txt"), json);
  TJsonValue sarif = ReadJson(ReadFile(dir_ / "b.Sarif"));
  EXPECT_EQ(sarif.Find("version")->Text(), "2.1.0");
  ASSERT_EQ(sarif.Find("runs")->Items().size(), 1u);
  const TJsonValue& run = sarif.Find("runs")->Items()[0];
  EXPECT_EQ(run.Find("results")->Items().size(), 3u);
  EXPECT_EQ(run.Find("tool")->Find("driver")->Find("rules")->Items().size(), 7u);
  EXPECT_EQ(ReadFile(dir_ / "d.HTM").rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(ListDir(tmp_).size(), 0u);
}

// The SARIF logs pass SARIF's own validation (the 2.1.0 schema and SARIF's
// rules; scripts/ensure-sarif-multitool.sh installs the tool): with and
// without findings, with a baseline, with hostile row names, and for a
// project whose name needs percent-escapes or lies outside the current
// folder. The tool reports problems as results of its own log; none may be
// an error.
TEST_F(BaselineCommandLineTest, SarifPassesTheMultitoolsValidation) {
  ASSERT_TRUE(FileExists(SARIF_MULTITOOL)) << "run scripts/bootstrap.sh to install the SARIF Multitool";
  const std::vector<ProjectRow> rows = {
      {"Forms.T.a&#10;b&quot;&lt;i&gt;&amp;&lt;/i&gt;\\", "\"%s &amp;Open\"", {{"de", "\"x \""}, {"fr", "\"%d\""}}},
      {std::string(300, 'R'), "\"Done.\"", {{"de", "\"Fertig\""}, {"xx", "\"?\""}}},
  };
  WriteFile(dir_ / "My App #1.lpj", ProjectXml({"de", "fr"}, rows));
  mkdir((dir_ / "sub").c_str(), 0755);
  ASSERT_EQ(Run({"-file:My App #1.lpj", "-check", "-report:base.json", "-report:all.sarif"}).exitCode, 4);
  ASSERT_EQ(Run({"-file:Positions.lpj", "-check:accelerator", "-report:none.sarif"}).exitCode, 0);
  ASSERT_EQ(Run({"-file:My App #1.lpj", "-check", "-baseline:base.json", "-report:known.sarif"}).exitCode, 0);
  ChildOptions outside;
  outside.env = {"TMPDIR=" + tmp_};
  outside.workingDir = dir_ / "sub";
  ASSERT_EQ(RunChild(LPJ2QDXBUILD_EXE, {"-file:../Positions.lpj", "-check", "-report:outside.sarif"}, outside).exitCode,
            4);

  const std::string all = ReadFile(dir_ / "all.sarif");
  EXPECT_NE(all.find("\"uri\": \"My%20App%20%231.lpj\""), std::string::npos);
  const std::string outsideLog = ReadFile(dir_ / "sub/outside.sarif");
  EXPECT_NE(outsideLog.find("\"uri\": \"file://" + dir_.path() + "/Positions.lpj\""), std::string::npos) << outsideLog;
  const std::string known = ReadFile(dir_ / "known.sarif");
  EXPECT_NE(known.find("\"baselineState\": \"unchanged\""), std::string::npos);
  EXPECT_EQ(known.find("\"baselineState\": \"new\""), std::string::npos);

  ChildOptions options;
  options.workingDir = dir_.path();
  const std::vector<std::string> logs = {"all.sarif", "none.sarif", "known.sarif", "sub/outside.sarif"};
  std::vector<std::string> args = {"validate"};
  args.insert(args.end(), logs.begin(), logs.end());
  args.insert(args.end(), {"--output", "validation.sarif"});
  ChildResult validation = RunChild(SARIF_MULTITOOL, args, options);
  ASSERT_EQ(validation.exitCode, 0) << validation.out << validation.err;
  TJsonValue result = ReadJson(ReadFile(dir_ / "validation.sarif"));
  size_t results = 0;
  for (const TJsonValue& run : result.Find("runs")->Items()) {
    const TJsonValue* found = run.Find("results");
    if (!found) continue;
    for (const TJsonValue& r : found->Items()) {
      ++results;
      const TJsonValue* level = r.Find("level");
      const TJsonValue* rule = r.Find("ruleId");
      EXPECT_FALSE(level && level->Text() == "error") << (rule ? rule->Text() : "?") << " in "
                                                       << ReadFile(dir_ / "validation.sarif");
    }
  }
  // The tool did look: its advice (no "informationUri" of the tool, which
  // our log leaves out) is there as warnings.
  EXPECT_GT(results, 0u);
}

}  // namespace
