// qdxdump: the text and JSON outputs, how each text is decoded, --verify on
// sound and damaged files, usage errors, and the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "qdx_test_support.h"
#include "text/json_string.h"
#include "tools/dump.h"
#include "tools/escape.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// Checks what qdxdump prints for a single dictionary and which exit code it returns. Tests write
// small dictionaries with the QDX writer, run the tool inside the test process through Dump, and
// compare the captured streams with literal text or with the reader's own verdict. A shared
// fixture provides one code page file for the output tests, while the decoding, damage and usage
// tests make their own files. The last test runs the real executable through a shell. Across them
// the exit codes are 0 for success, 1 for a damaged file and 2 for wrong arguments or an
// unreadable file.
struct TDumpResult {
  int Code;
  std::string Out, Err;
};

TDumpResult Dump(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = RunQdxDump(args, out, err);
  return {code, out.str(), err.str()};
}

// Expected after the message of each usage mistake and after the banner of the help text, so a
// change to the usage wording has to be made here too.
const char kUsageLines[] =
    "usage: qdxdump FILE [--json] [--verify] [--native-codepage N]\n"
    "       qdxdump --diff OLD NEW [--json] [--native-codepage N]\n";

const char kRussianNative[] = "\xd0\xf3\xf1\xf1\xea\xe8\xe9";  // "Русский" in 1251
const char kJapaneseNative[] = "\x93\xfa\x96\x7b\x8c\xea";     // "日本語" in 932

// A code-page dictionary: native texts in 1252, each translation in its
// language's code page, contexts in UTF-8.
void WriteCodePageSample(TKvWriteableQDXFile& f) {
  // The order of the languages sets the columns of each row: native, Russian, Japanese. The
  // numbers given to MakeLanguage are primary language, sublanguage, code page and charset.
  f.WriteLanguage(NativeLanguage());
  f.WriteLanguage(MakeLanguage(25, 1, 1251, 204, "ru", "RU", "Russian", kRussianNative));
  f.WriteLanguage(MakeLanguage(17, 1, 932, 128, "ja", "JP", "Japanese", kJapaneseNative));
  // One row mixes three code pages: E9 is é in 1252, D1 FB F0 is Сыр in 1251, and 82 CD 82 A2 is
  // はい in 932. Decoding a column with its neighbour's page would garble it.
  f.WriteAnsiStrings(AnsiRow({"Caf\xe9\r\n", "\xd1\xfb\xf0", "\x82\xcd\x82\xa2"}), "TForm1.Label1", "Caption");
  // Covers the characters that need escaping (tab, quotes, backslash, a control character), an
  // empty translation, and a context outside ASCII, which is given in UTF-8.
  f.WriteAnsiStrings(AnsiRow({"Tab\there \"q\" \\", "", "\x1b"}), "TForm1", "\xe4\xb8\xad");
  TKvStringList items = AnsiRow({"one", "\xe9"});
  f.WriteInfo("Demo project", "", &items);
}

class DumpSample : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the time stamp in the info block: 1700000000 seconds are 2023-11-14 22:13:20 UTC, the
    // time both output tests expect.
    ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    // Little-endian, code page encoding, both contexts, version 3, in the order of the options.
    WriteQdx(path_, {1, 1, 1, 3}, WriteCodePageSample);
  }
  // The output with the scratch path replaced by "demo.qdx".
  TDumpResult Run(std::vector<std::string> args) {
    // The file name goes in front, so a test passes only its options.
    args.insert(args.begin(), path_.string());
    TDumpResult r = Dump(args);
    r.Out = ReplaceAll(r.Out, path_.string(), "demo.qdx");
    return r;
  }

  // Must stay declared before path_: members are initialised in the order of their declaration,
  // and path_ is built from this directory.
  ScratchDir dir_;
  fs::path path_ = dir_ / "demo.qdx";
};

TEST_F(DumpSample, TextOutput) {
  TDumpResult r = Run({});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Err, "");
  // The positions follow from the record sizes: languages at 42, 80 and 121 take 38, 41 and 41
  // bytes, so the rows begin at 162, and the info block at 239 with 33 bytes ends at the file
  // size, 272. Columns are padded by display width, not by bytes or characters: the quoted
  // Japanese name has five characters but takes eight columns and is followed by five spaces,
  // while the quoted Russian name takes nine and gets four.
  EXPECT_EQ(r.Out, R"(File          demo.qdx, 272 bytes
Version       3
Byte order    1 (little-endian)
Encoding      1 (code page)
Context mode  1 (both contexts)
Languages     3 at byte 42
Rows          2 at byte 162
Info block    33 bytes at byte 239

Languages
  #  Byte  Primary  Sub  Code  Country  Charset  CodePage  Flags  English name  Native name  Sublanguages
  0  42    0        0    ""    ""       0        0         2      "Native"      "Native"     ""
  1  80    25       1    "ru"  "RU"     204      1251      0      "Russian"     "Русский"    "1"
  2  121   17       1    "ja"  "JP"     128      932       0      "Japanese"    "日本語"     "1"

Rows
  Row 0 at byte 162
    native      "Café\r\n"
    context 1   "TForm1.Label1"
    context 2   "Caption"
    1 Russian   "Сыр"
    2 Japanese  "はい"
  Row 1 at byte 205
    native      "Tab\there \"q\" \\"
    context 1   "TForm1"
    context 2   "中"
    1 Russian   ""
    2 Japanese  "\x1B"

Info block
  Description  "Demo project"
  Second text  ""
  Items        2
    0          "one"
    1          "é"
  Time stamp   2023-11-14 22:13:20 UTC
)");
}

TEST_F(DumpSample, JsonOutput) {
  TDumpResult r = Run({"--json"});
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, R"({
  "file": "demo.qdx",
  "size": 272,
  "header": {
    "version": 3,
    "byteOrder": 1,
    "littleEndian": true,
    "encoding": 1,
    "textEncoding": 1,
    "contextMode": 1,
    "languageCount": 3,
    "languageOffset": 42,
    "rowCount": 2,
    "rowOffset": 162,
    "infoLength": 33,
    "infoOffset": 239
  },
  "languages": [
    {"offset": 42, "size": 38, "length": 38, "primaryLanguage": 0, "languageCode": "", "subLanguage": 0, "countryCode": "", "subLanguages": "", "extraList": "", "charset": 0, "codePage": 0, "flags": 2, "englishName": "Native", "nativeName": "Native", "extraText": "", "extraValue": 0},
    {"offset": 80, "size": 41, "length": 41, "primaryLanguage": 25, "languageCode": "ru", "subLanguage": 1, "countryCode": "RU", "subLanguages": "1", "extraList": "", "charset": 204, "codePage": 1251, "flags": 0, "englishName": "Russian", "nativeName": "Русский", "extraText": "", "extraValue": 0},
    {"offset": 121, "size": 41, "length": 41, "primaryLanguage": 17, "languageCode": "ja", "subLanguage": 1, "countryCode": "JP", "subLanguages": "1", "extraList": "", "charset": 128, "codePage": 932, "flags": 0, "englishName": "Japanese", "nativeName": "日本語", "extraText": "", "extraValue": 0}
  ],
  "rows": [
    {"offset": 162, "native": "Café\r\n", "context1": "TForm1.Label1", "context2": "Caption", "translations": ["Сыр", "はい"]},
    {"offset": 205, "native": "Tab\there \"q\" \\", "context1": "TForm1", "context2": "中", "translations": ["", "\u001B"]}
  ],
  "info": {
    "offset": 239,
    "length": 33,
    "description": "Demo project",
    "secondText": "",
    "items": [
      "one",
      "é"
    ],
    "timeStamp": "2023-11-14T22:13:20Z"
  }
}
)");
}

TEST_F(DumpSample, NativeCodePageOption) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--native-codepage", "1251"}, {"--native-codepage=1251"}}) {
    // Both spellings of the option must give the same result. The byte E9 in the native text turns
    // from é into й when it is read as 1251.
    TDumpResult r = Run(args);
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Out.find("native      \"Cafй\\r\\n\""), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("1 Russian   \"Сыр\""), std::string::npos);  // translations keep their own
  }
}

TEST_F(DumpSample, VerifyPrintsOneLine) {
  TDumpResult r = Run({"--verify"});
  EXPECT_EQ(r.Code, 0);
  // The number of languages includes the native one, so two translations give 3.
  EXPECT_EQ(r.Out, "OK: 3 languages, 2 rows\n");
  EXPECT_EQ(r.Err, "");
}

// The same texts come out the same from a UTF-16, a UTF-8 and a code-page
// file; a character beyond the BMP (six bytes in a UTF-8 file) comes out as
// one character.
TEST(DumpDecoding, EveryEncodingShowsTheSameTexts) {
  ScratchDir dir;
  for (uint8_t encoding : {0, 1, 2}) {
    SCOPED_TRACE("encoding " + std::to_string(encoding));
    fs::path path = dir / "d.qdx";
    // Big-endian, the encoding under test, context mode 3, version 3. In this mode the expected
    // row has context1 but no context2.
    WriteQdx(path, {0, encoding, 3, 3}, [&](TKvWriteableQDXFile& f) {
      f.WriteLanguage(NativeLanguage());
      // The language's native name is passed as 1251 bytes for all three encodings, and each time
      // it must come out as Русский.
      f.WriteLanguage(MakeLanguage(25, 1, 1251, 204, "ru", "RU", "Russian", kRussianNative));
      if (encoding == 1) {
        f.WriteAnsiStrings(AnsiRow({"Caf\xe9", "\xd1\xfb\xf0"}), "\xe4\xb8\xad", "");
        // Code page 1252 has no emoji, so this row holds its four UTF-8 bytes, F0 9F 98 80, which
        // decode to four separate characters. The last check in the loop therefore expects a
        // different text for encoding 1.
        f.WriteAnsiStrings(AnsiRow({"smile \xf0\x9f\x98\x80", "x"}), "", "");  // UTF-8 bytes read as 1252
      } else {
        f.WriteWideStrings(WideRow({u"Caf\u00e9", u"\u0421\u044b\u0440"}), "\xe4\xb8\xad", "");
        f.WriteWideStrings(WideRow({u"smile \U0001F600", u"x"}), "", "");
      }
    });
    if (encoding == 2) {
      // Six bytes for "smile " and six for the emoji, stored as two surrogates of three bytes
      // each; ordinary UTF-8 would need four and give 10. This makes sure the file really has the
      // form that the dump must join back into one character.
      EXPECT_EQ(TQdxDictionary::FromFile(path.string()).Rows[1].Native.Bytes.size(), 12u);
    }
    TDumpResult r = Dump({path.string(), "--json"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Out.find(R"("native": "Café", "context1": "中", "translations": ["Сыр"])"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(R"("nativeName": "Русский")"), std::string::npos);
    EXPECT_NE(r.Out.find(encoding == 1 ? "smile ðŸ˜€" : "smile 😀"), std::string::npos);
  }
}

TEST(DumpDecoding, UnknownCodePageShowsReplacementCharacters) {
  ScratchDir dir;
  fs::path path = dir / "d.qdx";
  WriteQdx(path, {1, 1, 0, 3}, [](TKvWriteableQDXFile& f) {
    f.WriteLanguage(NativeLanguage());
    // No decoder exists for this code page number. Both the name and the translation below have
    // one byte outside ASCII, which must become U+FFFD, while the letters n and b stay readable.
    f.WriteLanguage(MakeLanguage(1, 1, 29999, 0, "xx", "XX", "Other", "n\xe9"));
    f.WriteAnsiStrings(AnsiRow({"a", "b\xe9"}), "", "");
  });
  TDumpResult r = Dump({path.string()});
  EXPECT_EQ(r.Code, 0);
  EXPECT_NE(r.Out.find("    1 Other    \"b\xef\xbf\xbd\""), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\"n\xef\xbf\xbd\""), std::string::npos);
  // Two texts use the missing code page, but only one message is expected, and the exit code stays
  // 0.
  EXPECT_EQ(r.Err, "qdxdump: code page 29999 is not available; its characters are shown as U+FFFD\n");
}

TEST(DumpEscapes, DisplayAndJsonQuoting) {
  // The two forms differ on purpose of use: the display form also escapes DEL, U+0085 and U+2028,
  // which JSON output keeps as they are. Lone surrogates are escaped in both, since they have no
  // valid UTF-8 form, while a proper pair is printed as its character. The text with a NUL is
  // built with an explicit length of 5, as it would otherwise end at the NUL.
  const struct {
    std::u16string Text;
    const char* Display;
    const char* Json;
  } cases[] = {
      {u"plain", "\"plain\"", "\"plain\""},
      {u"a\r\nb\tc", "\"a\\r\\nb\\tc\"", "\"a\\r\\nb\\tc\""},
      {std::u16string(u"nul\0.", 5), "\"nul\\0.\"", "\"nul\\u0000.\""},
      {u"\"q\" \\", "\"\\\"q\\\" \\\\\"", "\"\\\"q\\\" \\\\\""},
      {u"\x1b\x7f\b\f", "\"\\x1B\\x7F\\x08\\x0C\"", "\"\\u001B\x7f\\b\\f\""},
      {u"\u0085\u2028", "\"\\u0085\\u2028\"", "\"\u0085\u2028\""},
      {u"\U0001F600\u00e9", "\"\U0001F600\u00e9\"", "\"\U0001F600\u00e9\""},
      {std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}, "\"a\\uD800b\\uDC00\"",
       "\"a\\uD800b\\uDC00\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayQuoted(c.Text), c.Display);
    EXPECT_EQ(JsonQuoted(c.Text), c.Json);
  }
  // Two narrow letters and two wide characters: 2 + 2 * 2 = 6 columns.
  EXPECT_EQ(DisplayWidth("ab\xe6\x97\xa5\xe6\x9c\xac"), 6u);  // two wide characters
  EXPECT_EQ(DisplayWidth("e\xcc\x81"), 1u);                     // e and a combining accent
}

TEST(DumpVerify, DamagedFilesGiveTheReaderVerdict) {
  ScratchDir dir;
  const std::string good = SmallDictionary(dir / "s.qdx");
  fs::path path = dir / "bad.qdx";
  // Takes the expected wording from the reader itself, so the test holds the tool to the reader's
  // verdict without repeating each message.
  auto check = [&](const std::string& bytes, const std::string& name) {
    WriteFileBytes(path, bytes);
    std::string reason;
    try {
      TQdxDictionary::FromBytes(bytes);
    } catch (const TQdxFormatError& error) {
      reason = error.what();
    }
    // An empty reason means that the reader accepted the bytes, so the sample was not damaged. The
    // fatal assertion leaves only this lambda, and the remaining samples are still checked.
    ASSERT_FALSE(reason.empty()) << name;
    TDumpResult r = Dump({path.string(), "--verify"});
    EXPECT_EQ(r.Code, 1) << name;
    EXPECT_EQ(r.Out, "DAMAGED: " + reason + "\n") << name;
    EXPECT_EQ(r.Err, "") << name;
    // Without --verify the damage goes to stderr.
    r = Dump({path.string()});
    EXPECT_EQ(r.Code, 1) << name;
    EXPECT_EQ(r.Out, "") << name;
    EXPECT_EQ(r.Err, "qdxdump: " + path.string() + " is damaged: " + reason + "\n") << name;
  };
  for (const TDamage& damage : DamagedDictionaries()) {
    // Each damage is applied to a fresh copy, so the faults do not add up.
    std::string bytes = good;
    damage.Damage(bytes);
    check(bytes, damage.Name);
  }
  // Tries each shorter length, from the empty file to one byte missing. The full length is left
  // out because that file is sound.
  for (size_t n = 0; n < good.size(); ++n) check(good.substr(0, n), "cut at " + std::to_string(n));
}

TEST(DumpUsage, MistakesExitWithCode2) {
  ScratchDir dir;
  std::string file = dir / "s.qdx";
  // The file exists and is intact, so an error can come only from the arguments.
  SmallDictionary(file);
  // Option names are case-sensitive, and an unknown option ahead of --help wins over it. An
  // unavailable code page is an error when asked for on the command line, though not when a file
  // names it.
  const struct {
    std::vector<std::string> Args;
    std::string Message;
  } cases[] = {
      {{}, "qdxdump: no dictionary file given\n"},
      {{file, "--jsn"}, "qdxdump: unknown option '--jsn'\n"},
      {{"-x", file}, "qdxdump: unknown option '-x'\n"},
      {{file, file}, "qdxdump: more than one file given ('" + file + "' and '" + file + "')\n"},
      {{file, "--native-codepage"}, "qdxdump: --native-codepage needs a code page number\n"},
      {{file, "--native-codepage", "abc"}, "qdxdump: --native-codepage needs a code page number, not 'abc'\n"},
      {{file, "--native-codepage=0"}, "qdxdump: --native-codepage needs a code page number, not '0'\n"},
      {{file, "--native-codepage", "29999"}, "qdxdump: code page 29999 is not available\n"},
      {{file, "--json", "--verify"}, "qdxdump: --json and --verify cannot be combined\n"},
      {{"--diff", file}, "qdxdump: --diff needs two dictionary files, OLD and NEW\n"},
      {{"--diff", file, file, file}, "qdxdump: --diff needs two dictionary files, OLD and NEW\n"},
      {{"--diff", file, file, "--verify"}, "qdxdump: --diff and --verify cannot be combined\n"},
      {{"--Help", file}, "qdxdump: unknown option '--Help'\n"},
      {{"--versions"}, "qdxdump: unknown option '--versions'\n"},
      {{"-x", "--help"}, "qdxdump: unknown option '-x'\n"},
  };
  for (const auto& c : cases) {
    TDumpResult r = Dump(c.Args);
    EXPECT_EQ(r.Code, 2) << c.Message;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, c.Message + kUsageLines);
  }
  // A missing file and a directory both end with 2, not with the 1 of a damaged file, even under
  // --verify. Only the beginning of the message is compared, as the rest is the system's own
  // wording.
  for (const fs::path unreadable : {dir / "missing.qdx", dir.path()}) {
    TDumpResult r = Dump({unreadable.string(), "--verify"});
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err.rfind("qdxdump: Could not read '" + unreadable.string() + "': ", 0), 0u) << r.Err;
  }
}

// --help: the banner, the usage lines and every option; --version: the
// name and version. Both on standard output, wherever they come.
TEST(DumpUsage, HelpAndVersion) {
  const std::string banner = "qdxdump " LPJ2QDX_VERSION " - shows, checks and compares QDX dictionaries\n";
  for (const char* help : {"--help", "-help", "-h", "-?"}) {
    SCOPED_TRACE(help);
    // In the second set the help option stands between another option and a file that does not
    // exist. Code 0 and an empty error stream show that the file's absence is not reported.
    for (const std::vector<std::string>& args : {std::vector<std::string>{help}, {"--json", help, "missing.qdx"}}) {
      TDumpResult r = Dump(args);
      EXPECT_EQ(r.Code, 0);
      EXPECT_EQ(r.Err, "");
      EXPECT_EQ(r.Out.rfind(banner + kUsageLines, 0), 0u) << r.Out;
      // The line break and spaces around each name tie the match to an entry of the option list; a
      // mention in the usage lines does not count.
      for (const char* option : {"--json", "--verify", "--diff OLD NEW", "--native-codepage N", "--help, -help, -h, -?",
                                 "--version, -version"})
        EXPECT_NE(r.Out.find("\n  " + std::string(option) + "  "), std::string::npos) << option;
    }
  }
  for (const char* version : {"--version", "-version"}) {
    TDumpResult r = Dump({version});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, "qdxdump " LPJ2QDX_VERSION "\n");
    EXPECT_EQ(r.Err, "");
  }
}

// The executable: its stdout and exit code.
TEST(DumpExecutable, ExitCodesAndVerdicts) {
  ScratchDir dir;
  std::string good = dir / "good.qdx", bad = dir / "bad.qdx";
  WriteFileBytes(bad, SmallDictionary(good).substr(0, 100));
  auto run = [](const std::string& args) {
    std::string out;
    // The command goes through a shell, so callers put paths in single quotes. Standard error is
    // discarded, and the pipe carries standard output alone.
    FILE* pipe = ::popen((std::string(QDXDUMP_EXE) + " " + args + " 2>/dev/null").c_str(), "r");
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose returns a wait status, not the exit code, which has to be extracted; -1 stands for an
    // end other than a normal exit and matches no expected code.
    int status = ::pclose(pipe);
    return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  };
  EXPECT_EQ(run("'" + good + "' --verify"), std::pair(0, std::string("OK: 2 languages, 2 rows\n")));
  EXPECT_EQ(run("--verify '" + bad + "'"),
            std::pair(1, std::string("DAMAGED: at byte 20 (header, RowOffset): RowOffset 120 lies past the end of "
                                     "the file (100 bytes)\n")));
  EXPECT_EQ(run("--bogus").first, 2);
  auto [code, json] = run("--json '" + good + "'");
  EXPECT_EQ(code, 0);
  // Only the start is compared, because the scratch path that follows differs between runs.
  EXPECT_EQ(json.rfind("{\n  \"file\": ", 0), 0u);
}

}  // namespace
