#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "project/drc_parser.h"
#include "text/codepage.h"

#include "test_util.h"

using namespace lpj;
using namespace std::string_literals;

namespace {

// A DRC file with the given bytes, removed again at the end of the test.
class TempDrc {
 public:
  explicit TempDrc(const std::string& bytes) {
    char name[] = "/tmp/drctestXXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    name_ = name;
    std::ofstream(name_, std::ios::binary) << bytes;
  }
  ~TempDrc() { std::remove(name_.c_str()); }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// The id that FindId gives, or "(none)".
std::string IdOf(const TDRCParser& parser, const std::string& unit, const std::string& name) {
  std::string id = "(none)";
  parser.FindId(unit, name, id);
  return id;
}

std::string Parsed(const std::string& bytes, const std::string& unit, const std::string& name) {
  TempDrc file(bytes);
  TDRCParser parser(file.Name());
  parser.Parse();
  return IdOf(parser, unit, name);
}

}  // namespace

TEST(TDRCParser, ReadsTheDefinesOfADrcFile) {
  TDRCParser parser(LPJ2QDX_FIXTURES "/drc/demo.drc");
  EXPECT_EQ(IdOf(parser, "MainU", "SHello"), "(none)");  // nothing read before Parse
  parser.Parse();
  EXPECT_EQ(parser.Entries().size(), 4u);  // comments and the string table are skipped
  EXPECT_EQ(IdOf(parser, "MainU", "SHello"), "65195");
  EXPECT_EQ(IdOf(parser, "Consts", "SCancelButton"), "65201");
  EXPECT_EQ(IdOf(parser, "MainU", "SMissing"), "(none)");
  parser.Parse();  // starts again from an empty list
  EXPECT_EQ(parser.Entries().size(), 4u);
  parser.Clear();
  EXPECT_EQ(IdOf(parser, "MainU", "SHello"), "(none)");
}

TEST(TDRCParser, LineShapes) {
  struct Case {
    std::string line, unit, name, id;
  } cases[] = {
      {"#define MainU_SHello 65195", "MainU", "SHello", "65195"},
      {"#define MainU_SHello 65195", "mainu", "SHELLO", "65195"},  // lookups ignore case
      {"#define  MainU_SHello 1", "MainU", "SHello", "(none)"},     // two spaces: empty key
      {" #define MainU_SHello 1", "MainU", "SHello", "(none)"},     // leading space
      {"#DEFINE MainU_SHello 1", "MainU", "SHello", "(none)"},
      {"#Define MainU_SHello 1", "MainU", "SHello", "(none)"},
      {"#define\tMainU_SHello\t1", "MainU", "SHello", "(none)"},   // tabs do not split
      {"#define MainU_SHello", "MainU", "SHello", "(none)"},       // no id
      {"#define MainU_SHello ", "MainU", "SHello", "(none)"},      // one trailing space adds no token
      {"#define MainU_SHello  ", "MainU", "SHello", ""},           // two add an empty one
      {"#define MainU_SHello  7", "MainU", "SHello", ""},          // the id is the empty third token
      {"#define MainU_SHello 7 extra tokens", "MainU", "SHello", "7"},
      {"#define MainU_SHello not-a-number", "MainU", "SHello", "not-a-number"},
      {"#define My_Unit_SText 5", "My_Unit", "SText", "(none)"},  // only the first "_" is a dot
      {"#define My_Unit_SText 5", "My", "Unit_SText", "5"},
      {"#define NoUnderscore 5", "NoUnderscore", "", "(none)"},
      {"#define MainU_SHello 65195\0junk"s, "MainU", "SHello", "65195"},  // NUL ends the tokens
      {"#define\0 MainU_SHello 1"s, "MainU", "SHello", "(none)"},
      {"#define \xc3\x9cnit_SStra\xc3\x9f" "e 9", "\xc3\xbcNIT", "SSTRASSE", "9"},  // full case folding
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.line + "\n", c.unit, c.name), c.id) << c.line;
}

TEST(TDRCParser, TwoSpacesMakeAnEmptyKeyWithTheNameAsId) {
  TempDrc file("#define  MainU_SHello 1\n");
  TDRCParser parser(file.Name());
  parser.Parse();
  ASSERT_EQ(parser.Entries().size(), 1u);
  EXPECT_EQ(parser.Entries()[0].Key, "");
  EXPECT_EQ(parser.Entries()[0].Id, "MainU_SHello");
}

TEST(TDRCParser, LineEndsAndLongLines) {
  // CR LF ends a line; a lone CR is dropped, joining what it separated.
  std::string bytes = "#define A_X 1\r\n#define B_X 2\r#define C_X 3\n#define D_X 4";
  EXPECT_EQ(Parsed(bytes, "A", "X"), "1");
  EXPECT_EQ(Parsed(bytes, "B", "X"), "2#define");
  EXPECT_EQ(Parsed(bytes, "C", "X"), "(none)");
  EXPECT_EQ(Parsed(bytes, "D", "X"), "4");  // the last line needs no line end

  std::string longName(1 << 20, 'n');
  std::string longLines = "#define Big_" + longName + " 9\n" + std::string(300000, ' ') + "\n#define After_S 10\n";
  TempDrc file(longLines);
  TDRCParser parser(file.Name());
  parser.Parse();
  EXPECT_EQ(IdOf(parser, "Big", longName), "9");
  EXPECT_EQ(IdOf(parser, "After", "S"), "10");
}

TEST(TDRCParser, RepeatedKeysAreAllHeldAndTheFirstIsFound) {
  TempDrc file("#define Dup_S 1\n#define DUP_s 2\n");
  TDRCParser parser(file.Name());
  parser.Parse();
  EXPECT_EQ(parser.Entries().size(), 2u);
  EXPECT_EQ(IdOf(parser, "dup", "S"), "1");
}

TEST(TDRCParser, NonUtf8KeysAreReadInTheAnsiCodePage) {
  test::ScopedAnsiCodePage ansi(1252);
  // "Ärger" in 1252 bytes is found with the UTF-8 spelling in another case.
  EXPECT_EQ(Parsed("#define \xc4rger_S 3\n", "\xc3\xa4RGER", "s"), "3");
}

TEST(TDRCParser, UnreadableFileNamesTheFile) {
  std::string missing = "/tmp/no-such-dir-lpj2qdx/missing.drc";
  TDRCParser parser(missing);
  try {
    parser.Parse();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not read the DRC file '" + missing + "': No such file or directory");
  }
  TDRCParser directory("/tmp");
  try {
    directory.Parse();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'/tmp': Is a directory"), std::string::npos) << e.what();
  }
}
