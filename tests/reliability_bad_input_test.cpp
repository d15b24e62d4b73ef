// Bad input: every file of tests/fixtures/bad (and a few generated ones too
// large to keep) is converted by the console program. Each ends with a clear
// error (exit code 3, one line naming the problem) or with the documented
// lenient result, within bounded memory and a hang guard, never a crash; an
// existing dictionary survives a failed run byte for byte, and no
// temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "conversion_util.h"
#include "reliability_util.h"
#include "text/codepage.h"
#include "text/utf.h"

namespace lpj::test {
namespace {

const std::string kOldDictionary = "QDX\x03 the dictionary of the previous run";

struct Source {
  std::string fixture;                    // a file of tests/fixtures/bad
  std::function<std::string()> generate;  // or the bytes made by the test
};

Source Bad(const std::string& name) { return {name, nullptr}; }
Source Made(std::function<std::string()> generate) { return {"", std::move(generate)}; }

using Check = std::function<void(const TQdxDictionary&, const ChildResult&)>;

struct BadInput {
  std::string name;
  Source project;
  std::vector<std::string> args = {};
  int exitCode = 3;
  std::string message = {};  // part of the error line (exit code 3)
  Check check = {};          // the dictionary of a lenient result (exit code 0)
  std::optional<Source> drc = {};
};

std::string Bytes(const Source& source) {
  return source.generate ? source.generate() : ReadFile(Fixture("bad/" + source.fixture));
}

// A project with the given pieces.
std::string Project(const std::string& before, const std::string& rows,
                    const std::string& prolog = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") {
  return prolog + "<project>" + before +
         "<native_encoding><code>en_US</code></native_encoding><languages><language>de_DE</language></languages>"
         "<targets><target scanner=\"{24B4F2FC-A33F-46E2-A77A-39062298923A}\"><stringdata>" +
         rows + "</stringdata></target></targets></project>\n";
}

std::string Row(const std::string& name, const std::string& native, const std::string& translation,
                const std::string& attributes = "") {
  return "<row name=\"" + name + "\"" + attributes + "><native>\"" + native + "\"</native><lang id=\"de_DE\">\"" +
         translation + "\"</lang></row>";
}

std::string Nested(int depth) {
  std::string text;
  text.reserve(depth * 7);
  for (int i = 0; i < depth; ++i) text += "<x>";
  for (int i = 0; i < depth; ++i) text += "</x>";
  return text;
}

std::string Native(const TQdxDictionary& d, size_t row = 0) { return Utf8Of(d.Rows.at(row).Native); }
std::string Translation(const TQdxDictionary& d, size_t row = 0) { return Utf8Of(d.Rows.at(row).Translations.at(0)); }

Check NativeIs(std::string expected) {
  return [expected](const TQdxDictionary& d, const ChildResult&) {
    ASSERT_EQ(d.Rows.size(), 1u);
    EXPECT_EQ(Native(d), expected);
  };
}

const std::vector<BadInput>& Cases() {
  static const std::vector<BadInput> cases = {
      // Not a project at all.
      {"not_xml", Bad("not_xml.lpj"), {}, 3, "is not well-formed XML: No document element found at line "},
      {"empty", Bad("empty.lpj"), {}, 3, "is not well-formed XML: No document element found at line 1, column 1"},
      {"truncated", Bad("truncated.lpj"), {}, 3, "is not well-formed XML: Start-end tags mismatch at line 12, column 30"},
      {"binary_garbage", Bad("binary_garbage.lpj"), {}, 3, "is not well-formed XML"},
      {"no_root", Bad("no_root.lpj"), {}, 3, "is not well-formed XML: No document element found"},
      {"nul_byte", Bad("nul_byte.lpj"), {}, 3, "is not well-formed XML"},
      {"wrong_root_elements", Bad("wrong_root_elements.lpj"), {}, 3, "The project has no \"languages\" element"},
      // Encodings: a name we cannot convert is refused; bytes that do not
      // match the declaration are read leniently.
      {"unknown_encoding", Bad("unknown_encoding.lpj"), {}, 3, "names the unknown encoding 'x-klingon-8'"},
      {"utf16_declared_utf8_bytes", Bad("utf16_declared_utf8_bytes.lpj"), {}, 0, "", NativeIs("Gr\u00fc\u00dfe")},
      {"utf8_declared_latin1_bytes", Bad("utf8_declared_latin1_bytes.lpj"), {}, 0, "",
       NativeIs("Gr\ufffd\ufffde")},
      {"cp1251_declared_utf8_bytes", Bad("cp1251_declared_utf8_bytes.lpj"), {}, 0, "",
       NativeIs(WideToUtf8(AnsiToWide("\u041f\u0440\u0438\u0432\u0435\u0442", 1251)))},
      {"invalid_utf8", Bad("invalid_utf8.lpj"), {}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         std::string native = Native(d);
         EXPECT_EQ(native.front(), 'a');
         EXPECT_EQ(native.back(), 'z');
         EXPECT_NE(native.find("\ufffd"), std::string::npos);
       }},
      // Character references to surrogates: kept as UTF-16 units, "?" in a
      // code page, two references that form a pair make the pair.
      {"lone_surrogates", Bad("lone_surrogates.lpj"), {}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         EXPECT_EQ(d.Rows.at(0).Native.Units, (std::u16string{u'a', 0xD800, u'b'}));
         EXPECT_EQ(d.Rows.at(0).Translations.at(0).Units, (std::u16string{0xDFFF, 0xD83D, 0xDE00}));
       }},
      {"lone_surrogates_codepage", Bad("lone_surrogates.lpj"), {"-charset:codepage"}, 0, "", NativeIs("a?b")},
      {"control_characters", Bad("control_characters.lpj"), {}, 0, "", NativeIs("a\x01\x1f" "b")},
      // No entity is expanded and nothing outside the project is read or fetched.
      {"entity_bomb", Bad("entity_bomb.lpj"), {}, 0, "", NativeIs("&lol9;")},
      {"external_entity", Bad("external_entity.lpj"), {}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         EXPECT_EQ(Native(d), "&xxe;");
         EXPECT_EQ(Translation(d), "&xxe;&dtdtext;");
       }},
      {"external_dtd_only", Bad("external_dtd_only.lpj"), {}, 0, "", NativeIs("OK")},
      // A named pipe without a writer blocks whoever opens it for reading: the
      // run ending at all shows that no entity or DTD was opened.
      {"external_entities_never_opened",
       Made([] {
         static TempDir pipes;
         const std::string fifo = pipes / "never-opened";
         mkfifo(fifo.c_str(), 0600);
         return Project("", Row("Forms.F.C", "&e;", "b"),
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE project SYSTEM \"" + fifo + "\" [\n<!ENTITY e SYSTEM \"file://" +
                            fifo + "\">\n<!ENTITY % p SYSTEM \"" + fifo + "\">\n%p;\n]>\n");
       }),
       {}, 0, "", NativeIs("&e;")},
      // Required elements.
      {"missing_native_encoding", Bad("missing_native_encoding.lpj"), {}, 3, "The project has no \"native_encoding\" element"},
      {"missing_code", Bad("missing_code.lpj"), {}, 3, "The \"native_encoding\" element has no \"code\" element"},
      {"missing_languages", Bad("missing_languages.lpj"), {}, 3, "The project has no \"languages\" element"},
      {"missing_targets", Bad("missing_targets.lpj"), {}, 3, "The project has no \"targets\" element"},
      {"missing_stringdata", Bad("missing_stringdata.lpj"), {}, 3,
       "A target with the scanner {24B4F2FC-A33F-46E2-A77A-39062298923A} has no \"stringdata\" element"},
      {"missing_native", Bad("missing_native.lpj"), {}, 3, "The row 'Forms.TForm1.Button1.Caption' has no \"native\" element"},
      {"missing_native_memo", Bad("missing_native_memo.lpj"), {"-preprocess"}, 3,
       "The row 'Forms.TForm1.Memo1.Lines.Strings[0]' has no \"native\" element"},
      // Languages.
      {"unknown_language", Bad("unknown_language.lpj"), {}, 3, "The language code 'xx_YY' is not known"},
      {"empty_language", Bad("empty_language.lpj"), {}, 3, "The project lists an empty language code"},
      {"unknown_native_language", Bad("unknown_native_language.lpj"), {}, 3, "The native language code 'xx_YY' is not known"},
      {"lang_not_in_project", Bad("lang_not_in_project.lpj"), {"-verbose"}, 0, "",
       [](const TQdxDictionary& d, const ChildResult& run) {
         EXPECT_EQ(Translation(d), "Gut");
         EXPECT_NE(run.out.find("Warning: Dropped 3 translations whose \"lang\" id is not a language of the project."),
                   std::string::npos);
       }},
      // DRC files: lines that are not definitions are skipped.
      {"drc_binary_garbage", Bad("plain_for_drc.lpj"), {}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         ASSERT_EQ(d.Rows.size(), 2u);
         EXPECT_EQ(Utf8Of(*d.Rows[0].Context1), "Unit1");
         EXPECT_EQ(Utf8Of(*d.Rows[0].Context2), "SHello");
       },
       Bad("binary_garbage.drc")},
      {"drc_nul_bytes", Bad("plain_for_drc.lpj"), {}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         ASSERT_EQ(d.Rows.size(), 2u);
         EXPECT_EQ(Utf8Of(*d.Rows[0].Context2), "1");
         EXPECT_EQ(Utf8Of(*d.Rows[1].Context2), "3");
       },
       Bad("nul_bytes.drc")},
      {"drc_very_long_lines", Bad("plain_for_drc.lpj"), {}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         ASSERT_EQ(d.Rows.size(), 2u);
         EXPECT_EQ(Utf8Of(*d.Rows[0].Context2), "1");
         EXPECT_EQ(Utf8Of(*d.Rows[1].Context2), "3");
       },
       Made([] {
         return "#define Unit1_SHello 1\n#define Other_Name " + std::string(20'000'000, '9') + "\n" +
                std::string(20'000'000, 'x') + "\r\n#define Unit1_SAfter 3\n";
       })},
      // Memo lines are joined from line 0 to the highest index, missing lines
      // empty: an index from 32768 on makes a text the format cannot hold,
      // and is refused before the join would take memory for it.
      {"memo_line_index_2000000000", Bad("memo_line_index_2000000000.lpj"), {"-preprocess"}, 3,
       "The memo property 'Forms.TForm1.Memo1.Lines' cannot be written: its line 2000000000 makes the joined text "
       "longer than the 65535 that a dictionary text holds"},
      {"memo_line_index_32768", Bad("memo_line_index_32768.lpj"), {"-preprocess"}, 3, "its line 32768 makes"},
      {"memo_line_index_32767", Bad("memo_line_index_32767.lpj"), {"-preprocess"}, 0, "",
       [](const TQdxDictionary& d, const ChildResult&) {
         ASSERT_EQ(d.Rows.size(), 1u);
         EXPECT_EQ(d.Rows[0].Native.Units.size(), 65535u);
         EXPECT_EQ(d.Rows[0].Translations.at(0).Units.size(), 65535u);
       }},
      // Sizes. The pugixml parser and our searches are iterative, so depth
      // costs memory, not stack.
      {"nesting_1000000_deep", Made([] { return Project(Nested(1'000'000), Row("Forms.F.C", "a", "b")); }), {}, 0, "",
       NativeIs("a")},
      {"nesting_1000000_deep_in_a_row",
       Made([] {
         return Project("", "<row name=\"Forms.F.C\"><lang id=\"de_DE\">\"b\"</lang><native>" + Nested(1'000'000) +
                                "\"a\"</native></row>");
       }),
       {"-preprocess"}, 0, "", NativeIs("a")},
      {"huge_attribute_in_a_context",
       Made([] { return Project("", Row("Forms." + std::string(16'000'000, 'A') + ".C", "a", "b")); }), {}, 3,
       "The row 'Forms.AAAAAAAAAA"},
      {"huge_attribute_ignored",
       Made([] { return Project("", Row("Forms.F.C", "a", "b", " junk=\"" + std::string(16'000'000, 'j') + "\"")); }),
       {}, 0, "", NativeIs("a")},
      {"native_text_over_65535_units", Made([] { return Project("", Row("Forms.F.C", std::string(70'000, 'n'), "b")); }),
       {}, 3, "The row 'Forms.F.C' cannot be written: the native text is 70000 UTF-16 units long"},
      {"translation_over_65535_bytes",
       Made([] {
         std::string text;
         for (int i = 0; i < 40'000; ++i) text += "\u00e9";
         return Project("", Row("Forms.F.C", "n", text));
       }),
       {"-charset:utf8"}, 3, "The row 'Forms.F.C' cannot be written: language 'de_DE' is 80000 bytes long"},
      {"rows_over_65535",
       Made([] {
         std::string rows;
         for (int i = 0; i < 65'536; ++i) rows += Row("Forms.F.C" + std::to_string(i), "n" + std::to_string(i), "t");
         return Project("", rows);
       }),
       {}, 3, "The row 'Forms.F.C65535' cannot be written: a dictionary holds at most 65535 rows"},
  };
  return cases;
}

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, ClearErrorOrLenientResult) {
  const BadInput& c = GetParam();
  TempDir dir, tmp;
  const std::string project = dir / "Project.lpj", output = dir / "Project.qdx";
  WriteFile(project, Bytes(c.project));
  WriteFile(output, kOldDictionary);
  std::vector<std::string> args{"-file:" + project};
  if (c.drc) {
    WriteFile(dir / "Project.drc", Bytes(*c.drc));
    args.push_back("-drc:" + dir / "Project.drc");
  }
  args.insert(args.end(), c.args.begin(), c.args.end());

  ChildOptions options;
  options.env = {"TMPDIR=" + tmp.path()};
  ChildResult run = RunChild(LPJ2QDXBUILD_EXE, args, options);

  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.signal, 0) << run.err;
  EXPECT_LT(run.maxRssKb, kMaxRssKb);
  ASSERT_EQ(run.exitCode, c.exitCode) << run.err;
  if (c.exitCode == 0) {
    EXPECT_EQ(run.err, "");
    TQdxDictionary dictionary = TQdxDictionary::FromFile(output);
    if (c.check) c.check(dictionary, run);
  } else {
    // One line, short enough to read, naming the problem.
    EXPECT_EQ(run.err.rfind("lpj2qdxbuild: ", 0), 0u) << run.err.substr(0, 300);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 300);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    EXPECT_LT(run.err.size(), 600u);
    EXPECT_EQ(ReadFile(output), kOldDictionary);
  }
  EXPECT_EQ(TempFilesIn(tmp.path()), std::vector<std::string>{});
  EXPECT_EQ(TempFilesIn(dir.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FixturesBad, BadInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// Every file of the directory is one of the cases above.
TEST(BadInputFixtures, EveryFileHasACase) {
  std::set<std::string> used;
  for (const BadInput& c : Cases()) {
    used.insert(c.project.fixture);
    if (c.drc) used.insert(c.drc->fixture);
  }
  for (const std::string& name : ListDir(Fixture("bad"))) EXPECT_TRUE(used.count(name)) << name << " has no case";
}

}  // namespace
}  // namespace lpj::test
