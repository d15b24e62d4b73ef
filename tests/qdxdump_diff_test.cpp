// qdxdump --diff: dictionaries written by the real converter and writer,
// compared as text and as JSON, and the executable's exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "conversion_util.h"
#include "qdx_test_support.h"
#include "tools/diff.h"
#include "tools/dump.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// Checks what qdxdump --diff reports for two dictionaries. Tests build a pair of files, either by
// converting projects or by calling the QDX writer directly, run the comparison inside the test
// process with both output streams captured, and compare the result with exact expected text. One
// test formats difference records built by hand, without any file, and the last one starts the
// real executable. Expected lines show decoded texts, so the code page in force matters wherever a
// file stores its texts in one.
struct TDiffRun {
  int Code;
  std::string Out, Err;
};

// Calls the tool's entry function in this process with fresh string streams, so nothing carries
// over from one run to the next. The extra arguments follow the two file names, which lets one
// helper serve plain, JSON and code page runs.
TDiffRun RunDiff(const std::string& before, const std::string& after, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args{"--diff", before, after};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  int code = RunQdxDump(args, out, err);
  return {code, out.str(), err.str()};
}

// A project converted in a folder of its own.
class TConverted {
 public:
  TConverted(const std::string& xml, uint8_t charset = csUnicode, bool contexts = true,
             const std::string& epoch = "1700000000")
      : fixture_(xml) {
    // The variable supplies the dictionary's time stamp, so it must be set before Convert runs;
    // the guard lives until the constructor body ends. With the default epoch both sides of a
    // comparison get the same stamp.
    ScopedEnv stamp("SOURCE_DATE_EPOCH", epoch);
    // A fatal ASSERT cannot be used in a constructor, so a failed conversion is only recorded here
    // and the test carries on to its comparison.
    EXPECT_TRUE(fixture_.Convert(charset, contexts));
  }
  std::string File() const { return fixture_.output(); }

 private:
  ConversionFixture fixture_;
};

const char kDe[] = "de_DE";
const char kFr[] = "fr_FR";

// Three rows: a form property, one whose native text has quotes and a line
// break, a resource string.
std::vector<ProjectRow> BaseRows() {
  // Texts carry the outer quotes of the project format, and the dictionary holds them without. The
  // key's middle parts become the contexts: Forms.TForm1.Button1.Caption is reported as (TForm1,
  // Button1). The German literal is split after \x96 because the two letters f that follow are hex
  // digits and would be read as part of the escape. Label1 has no French translation, which covers
  // a row with a gap.
  return {{"Forms.TForm1.Button1.Caption", "\"Open\"", {{kDe, "\"\xc3\x96" "ffnen\""}, {kFr, "\"Ouvrir\""}}},
          {"Forms.TForm1.Label1.Caption", "\"Say \"hi\"&#13;&#10;now\"", {{kDe, "\"Sag hallo\""}}},
          {"String.Unit1.SHello", "\"Hello\"", {{kDe, "\"Hallo\""}, {kFr, "\"Bonjour\""}}}};
}

std::string BaseProject() { return ProjectXml({kDe, kFr}, BaseRows()); }

TEST(QdxDiff, TheSameProjectShowsNoDifference) {
  TConverted a(BaseProject());
  TConverted later(BaseProject(), csUnicode, true, "1800000000");  // only the time stamp differs
  // Proves that the two files really differ in their bytes. Without it the second round could pass
  // merely because the epoch had no effect.
  ASSERT_NE(ReadFile(a.File()), ReadFile(later.File()));
  for (const std::string& other : {a.File(), later.File()}) {
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--json"}}) {
      TDiffRun r = RunDiff(a.File(), other, extra);
      EXPECT_EQ(r.Code, kDiffSame);
      EXPECT_EQ(r.Err, "");
      // Equal files print nothing at all as text, while JSON still prints a complete object with
      // an empty list, so a parser gets valid input either way.
      EXPECT_EQ(r.Out, extra.empty() ? "" : "{\n  \"old\": \"" + a.File() + "\",\n  \"new\": \"" + other +
                                                    "\",\n  \"differences\": []\n}\n");
    }
  }
}

// The base project in UTF-16 against a changed project or another character
// set: every line of the output.
TEST(QdxDiff, ChangesAgainstTheBaseProject) {
  // Hands the change fresh copies of the base rows and languages, so no case sees another's edits.
  // A change to the languages leaves the rows alone: removing fr_FR keeps the French translations
  // in the rows, and still only the language line is expected, with no line per translation.
  auto with = [](auto change) {
    std::vector<ProjectRow> rows = BaseRows();
    std::vector<std::string> languages{kDe, kFr};
    change(rows, languages);
    return ProjectXml(languages, rows);
  };
  using Rows = std::vector<ProjectRow>;
  using Languages = std::vector<std::string>;
  // An empty Lines means that the files count as the same. Swapping the languages is such a case:
  // columns are matched by language, not by position. Dropping the contexts changes what
  // identifies a row, so all three rows are expected as removed and then again as added with empty
  // contexts.
  const struct {
    const char* Name;
    std::string Project;
    uint8_t Charset;
    bool Contexts;
    std::string Lines;
  } cases[] = {
      {"a translation changed", with([](Rows& r, Languages&) { r[2].langs[0].second = "\"Servus\""; }), csUnicode,
       true, "~ \"Hello\" (Unit1, SHello) [de_DE]: \"Hallo\" -> \"Servus\"\n"},
      {"a translation emptied", with([](Rows& r, Languages&) { r[0].langs.pop_back(); }), csUnicode, true,
       "~ \"Open\" (TForm1, Button1) [fr_FR]: \"Ouvrir\" -> \"\"\n"},
      {"quotes and line breaks", with([](Rows& r, Languages&) { r[1].langs[0].second = "\"Sag \"hi\"&#9;\""; }),
       csUnicode, true, "~ \"Say \\\"hi\\\"\\r\\nnow\" (TForm1, Label1) [de_DE]: \"Sag hallo\" -> \"Sag \\\"hi\\\"\\t\"\n"},
      {"a row removed", with([](Rows& r, Languages&) { r.erase(r.begin()); }), csUnicode, true,
       "- \"Open\" (TForm1, Button1)\n"},
      {"a row added",
       with([](Rows& r, Languages&) { r.push_back({"String.Unit1.SBye", "\"Bye\"", {{kFr, "\"Salut\""}}}); }),
       csUnicode, true, "+ \"Bye\" (Unit1, SBye)\n"},
      {"a language added", with([](Rows&, Languages& l) { l.push_back("ja_JP"); }), csUnicode, true,
       "language + ja_JP\n"},
      {"a language removed", with([](Rows&, Languages& l) { l.pop_back(); }), csUnicode, true,
       "language - fr_FR\n"},
      {"the languages swapped", with([](Rows&, Languages& l) { std::swap(l[0], l[1]); }), csUnicode, true, ""},
      {"UTF-8", BaseProject(), csUtf8, true, "header encoding: 0 -> 2\n"},
      {"code pages", BaseProject(), csCodePage, true, "header encoding: 0 -> 1\n"},
      {"flat", BaseProject(), csUnicode, false,
       "header contextMode: 1 -> 0\n"
       "- \"Open\" (TForm1, Button1)\n"
       "- \"Say \\\"hi\\\"\\r\\nnow\" (TForm1, Label1)\n"
       "- \"Hello\" (Unit1, SHello)\n"
       "+ \"Open\" (, )\n"
       "+ \"Say \\\"hi\\\"\\r\\nnow\" (, )\n"
       "+ \"Hello\" (, )\n"},
  };
  TConverted base(BaseProject());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TConverted changed(c.Project, c.Charset, c.Contexts);
    TDiffRun r = RunDiff(base.File(), changed.File());
    EXPECT_EQ(r.Out, c.Lines);
    // The exit code follows from the expected text: no lines mean kDiffSame, and one line is
    // enough for kDiffDifferent.
    EXPECT_EQ(r.Code, c.Lines.empty() ? kDiffSame : kDiffDifferent);
    EXPECT_EQ(r.Err, "");
  }
}

TEST(QdxDiff, JsonHoldsOneObjectPerDifference) {
  std::vector<ProjectRow> rows = BaseRows();
  // This edit must come before the erase, which moves every row down by one; afterwards index 1
  // would be the SHello row.
  rows[1].langs[0].second = "\"Sag \"hi\"&#9;\"";
  rows.erase(rows.begin());
  rows.push_back({"String.Unit1.SBye", "\"Bye\"", {{kFr, "\"Salut\""}}});
  TConverted before(BaseProject());
  TConverted after(ProjectXml({kDe, kFr, "ja_JP"}, rows), csUtf8);
  TDiffRun r = RunDiff(before.File(), after.File(), {"--json"});
  EXPECT_EQ(r.Code, kDiffDifferent);
  EXPECT_EQ(r.Err, "");
  // The scratch paths change from run to run, so they are replaced by fixed names before the
  // comparison. The differences come in a set order: header, languages, removed and changed rows,
  // then added rows. SHello is unchanged and does not appear, and the new ja_JP column yields no
  // translation entries of its own.
  EXPECT_EQ(ReplaceAll(ReplaceAll(r.Out, before.File(), "old.qdx"), after.File(), "new.qdx"), R"({
  "old": "old.qdx",
  "new": "new.qdx",
  "differences": [
    {"kind": "header", "field": "encoding", "old": 0, "new": 2},
    {"kind": "languageAdded", "language": "ja_JP"},
    {"kind": "rowRemoved", "native": "Open", "context1": "TForm1", "context2": "Button1"},
    {"kind": "translationChanged", "native": "Say \"hi\"\r\nnow", "context1": "TForm1", "context2": "Label1", "language": "de_DE", "old": "Sag hallo", "new": "Sag \"hi\"\t"},
    {"kind": "rowAdded", "native": "Bye", "context1": "Unit1", "context2": "SBye"}
  ]
}
)");
}

// Native texts are matched decoded: a code-page dictionary stores them in
// the native code page, which the file does not record.
TEST(QdxDiff, NativeTextsOfACodePageDictionary) {
  // The native text is two Cyrillic letters in UTF-8. In code page 1251 they are the bytes C4 E0,
  // which 1252 reads as two accented Latin letters, C3 84 C3 A0 in UTF-8.
  const std::string project =
      ProjectXml({kDe}, {{"String.Unit1.SYes", "\"\xd0\x94\xd0\xb0\"", {{kDe, "\"Ja\""}}}},
                 "{24B4F2FC-A33F-46E2-A77A-39062298923A}", "ru_RU");
  ScopedAnsiCodePage ansi(1252);
  TConverted wide(project), narrow(project, csCodePage);
  // With the right code page both files decode to the same native text, so the row matches and
  // only the encoding differs.
  TDiffRun r = RunDiff(wide.File(), narrow.File(), {"--native-codepage", "1251"});
  EXPECT_EQ(r.Out, "header encoding: 0 -> 1\n");
  r = RunDiff(wide.File(), narrow.File());  // read as 1252
  // Read as 1252, the native text no longer matches its counterpart, so one unchanged row shows up
  // as a removal and an addition.
  EXPECT_EQ(r.Out, "header encoding: 0 -> 1\n- \"\xd0\x94\xd0\xb0\" (Unit1, SYes)\n+ \"\xc3\x84\xc3\xa0\" (Unit1, SYes)\n");
}

// Dictionaries in every version, byte order and encoding the writer knows.
TEST(QdxDiff, HeaderLanguageAndInfoChanges) {
  struct TContent {
    TQdxOptions Options;
    int GermanCodePage = 1252;
    // Without a value, no info block is written at all, which is different from a block with an
    // empty item list.
    std::optional<std::vector<std::string>> Info = std::vector<std::string>{"item"};
    std::string Description = "Demo";
  };
  auto write = [](const fs::path& path, const TContent& c) {
    ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    WriteQdx(path, c.Options, [&](TKvWriteableQDXFile& f) {
      f.WriteLanguage(NativeLanguage());
      f.WriteLanguage(MakeLanguage(7, 1, c.GermanCodePage, 0, "de", "DE", "German", "Deutsch"));
      // The row function has to fit the file's encoding: byte strings for a code page file, wide
      // strings for UTF-16 and UTF-8. Each row has one text per language written above, the native
      // one first.
      if (c.Options.Encoding == csCodePage) {
        f.WriteAnsiStrings(AnsiRow({"Hello", "Hallo"}), "", "");
      } else {
        f.WriteWideStrings(WideRow({u"Hello", u"Hallo"}), "", "");
      }
      TKvStringList items = AnsiRow(c.Info.value_or(std::vector<std::string>{}));
      if (c.Info) f.WriteInfo(c.Description, "", &items);
    });
  };
  // The options are byte order, encoding, context mode and version, in that order; {0, csUtf8, 0,
  // 3} therefore differs from this base in its first two values and gives two header lines.
  const TContent base{{1, csUnicode, 0, 3}};
  const struct {
    const char* Name;
    TContent Content;
    std::string Lines;
  } cases[] = {
      {"big-endian UTF-8", {{0, csUtf8, 0, 3}}, "header byteOrder: 1 -> 0\nheader encoding: 0 -> 2\n"},
      {"version 2", {{1, csUnicode, 0, 2}}, "header version: 3 -> 2\n"},
      {"version 1, without language codes", {{1, csCodePage, 0, 1}},
       "header version: 3 -> 1\nheader encoding: 0 -> 1\n"},
      {"another code page", {{1, csUnicode, 0, 3}, 1250}, "language de_DE codePage: 1252 -> 1250\n"},
      {"another info block", {{1, csUnicode, 0, 3}, 1252, std::vector<std::string>{"item", "\xe9"}, "Demo 2"},
       "info description: \"Demo\" -> \"Demo 2\"\ninfo items: [\"item\"] -> [\"item\", \"\xc3\xa9\"]\n"},
      {"no info block", {{1, csUnicode, 0, 3}, 1252, std::nullopt}, "info block: present -> none\n"},
  };
  ScopedAnsiCodePage ansi(1252);  // the info block's texts
  ScratchDir dir;
  write(dir / "base.qdx", base);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case overwrites the same file, while base.qdx is written once and stays the old side
    // throughout.
    write(dir / "other.qdx", c.Content);
    TDiffRun r = RunDiff(dir / "base.qdx", dir / "other.qdx");
    EXPECT_EQ(r.Out, c.Lines);
    EXPECT_EQ(r.Code, kDiffDifferent);
  }
}

// Contexts and codes stay parseable: bare when they can be, else quoted.
TEST(QdxDiff, LinesQuoteWhatCouldBeMisread) {
  // Builds a record directly, so contexts that would be awkward to get through a project can be
  // tried.
  auto row = [](TQdxDifference::TKind kind, std::u16string c1, std::u16string c2) {
    TQdxDifference d;
    d.Kind = kind;
    d.Native = u"A";
    d.Context1 = std::move(c1);
    d.Context2 = std::move(c2);
    return d;
  };
  using K = TQdxDifference::TKind;
  // A changed translation also needs its language and both texts. The line separator U+2028 must
  // come out as an escape, or it could break the line in two.
  TQdxDifference changed = row(K::TranslationChanged, u"Form 1", u"65001");
  changed.Language = u"pt_BR";
  changed.Old = std::u16string(u"x\u2028");
  changed.New = std::u16string(u"\\");
  const std::pair<TQdxDifference, std::string> cases[] = {
      {row(K::RowAdded, u"", u"65001"), "+ \"A\" (, 65001)"},
      {row(K::RowRemoved, u"a, b", u"f(x)"), "- \"A\" (\"a, b\", \"f(x)\")"},
      {row(K::RowRemoved, u"\"q\"", u"T\u00e9.Label1"), "- \"A\" (\"\\\"q\\\"\", T\u00e9.Label1)"},
      {changed, "~ \"A\" (\"Form 1\", 65001) [pt_BR]: \"x\\u2028\" -> \"\\\\\""},
  };
  // The formatted line has no line break at its end; the whole-output tests above do expect one
  // after each line.
  for (const auto& [difference, line] : cases) EXPECT_EQ(DifferenceLine(difference), line);
}

TEST(QdxDiff, UnreadableAndDamagedFilesAreNamed) {
  ScratchDir dir;
  const std::string good = dir / "good.qdx", cut = dir / "cut.qdx", missing = dir / "missing.qdx";
  // SmallDictionary writes the intact file and also returns its bytes. Its rows start at byte 120,
  // so a cut to 100 bytes leaves the header pointing past the end.
  WriteFileBytes(cut, SmallDictionary(good).substr(0, 100));
  const std::string damaged = "qdxdump: " + cut +
                              " is damaged: at byte 20 (header, RowOffset): RowOffset 120 lies past the end of the "
                              "file (100 bytes)\n";
  const std::string unreadable = "qdxdump: Could not read '" + missing + "': No such file or directory\n";
  const struct {
    std::string Old, New, Err;
  } cases[] = {
      {good, cut, damaged},
      {cut, good, damaged},
      {missing, good, unreadable},
      {missing, cut, unreadable + damaged},
  };
  // A bad file on either side gives the same verdict. With two bad files both messages are
  // expected, old before new, so the first failure must not end the run. Standard output stays
  // empty even with --json.
  for (const auto& c : cases) {
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--json"}}) {
      TDiffRun r = RunDiff(c.Old, c.New, extra);
      EXPECT_EQ(r.Code, kDiffTrouble);
      EXPECT_EQ(r.Out, "");
      EXPECT_EQ(r.Err, c.Err);
    }
  }
}

// The executable: what it prints and its exit code.
TEST(QdxDiff, Executable) {
  TConverted base(BaseProject());
  std::vector<ProjectRow> rows = BaseRows();
  rows.pop_back();
  TConverted changed(ProjectXml({kDe, kFr}, rows), csUtf8);
  TempDir dir;
  WriteFile(dir / "cut.qdx", ReadFile(base.File()).substr(0, 50));
  // Codes are written as plain numbers, which fixes the values a calling script sees. The third
  // case puts the old file before --diff: file names keep their order wherever the options stand.
  // The last case lacks the second file and ends with 2, like a damaged file.
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Out;  // the whole output, or its start for JSON
  } cases[] = {
      {{"--diff", base.File(), base.File()}, 0, ""},
      {{"--diff", base.File(), changed.File()}, 1, "header encoding: 0 -> 2\n- \"Hello\" (Unit1, SHello)\n"},
      {{base.File(), "--json", "--diff", changed.File()}, 1, "{\n  \"old\": \"" + base.File() + "\",\n"},
      {{"--diff", base.File(), dir / "cut.qdx"}, 2, ""},
      {{"--diff", base.File()}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    ChildResult r = RunProgram(QDXDUMP_EXE, c.Args);
    EXPECT_EQ(r.exitCode, c.Code) << r.err;
    // Only JSON output begins with a brace; there just the beginning is compared.
    if (c.Out.rfind("{", 0) == 0) {
      EXPECT_EQ(r.out.rfind(c.Out, 0), 0u) << r.out;
    } else {
      EXPECT_EQ(r.out, c.Out);
    }
    // Standard error must be empty for codes 0 and 1 and must hold something for code 2, so a
    // plain difference is not reported as an error.
    EXPECT_EQ(r.err.empty(), c.Code < 2) << r.err;
  }
}

}  // namespace
