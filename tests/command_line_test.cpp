// The console program, run as a real process.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "test_util.h"

using namespace lpj::test;

namespace {

// Compared with the whole first line of output, so any change of wording or case in the program's
// banner has to be repeated here.
const char kBanner[] = "lpj2qdxbuild 1.0.0 - converts Lexora projects (.lpj) into QDX dictionaries";
const char kUsage[] = "Usage: lpj2qdxBuild.exe -file:filename [-drc:drcfilename] [-flat] [-preprocess]";

// A final newline adds no empty line, so "a\n" gives one line, but an empty line in the middle is
// kept. Empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A folder with a dot in its name, a project with capitals, a DRC file and a
// sub-folder; "$" in an argument stands for the folder.
class CommandLineTest : public ::testing::Test {
 protected:
  // The table tests call this again for each case to restore the input files. The folders then
  // exist already, and the failed mkdir is ignored. Dictionaries from an earlier case are not
  // removed here, so those loops do it themselves.
  void SetUp() override {
    // For $/NoExtension the last dot of the full path belongs to this folder. Cutting the path
    // there would name the dictionary App.qdx outside the folder instead of NoExtension.qdx inside
    // it.
    root_ = dir_ / "App.Data";
    mkdir(root_.c_str(), 0755);
    WriteFile(root_ + "/Sample.lpj", ReadFile(Fixture("minimal.lpj")));
    WriteFile(root_ + "/Other.lpj", ReadFile(Fixture("minimal.lpj")));
    WriteFile(root_ + "/NoExtension", ReadFile(Fixture("minimal.lpj")));
    WriteFile(root_ + "/Ids.drc", "#define Unit1_SHello 65001\n");
    mkdir((root_ + "/folder").c_str(), 0755);
  }

  // Used on arguments and on expected messages alike. Each search starts again from the beginning,
  // so the folder's own path must not contain a "$", or the loop would not end.
  std::string Expand(const std::string& arg) const {
    std::string out = arg;
    for (size_t at; (at = out.find('$')) != std::string::npos;) out.replace(at, 1, root_);
    return out;
  }

  // TMPDIR points at the parent of the project folder, where a leftover temporary file is easy to
  // count. The working directory is not set, so tests with relative names call RunChild
  // themselves.
  ChildResult RunBuild(const std::vector<std::string>& args) {
    std::vector<std::string> expanded;
    for (const auto& a : args) expanded.push_back(Expand(a));
    return RunProgram(LPJ2QDXBUILD_EXE, expanded, {"TMPDIR=" + dir_.path()});
  }

  // Holds nothing but App.Data, which the checks for leftover files rely on.
  TempDir dir_;
  std::string root_;
};

struct Case {
  std::vector<std::string> args;
  // 0 is success, or the usage text when there are no arguments; 1 is a bad or incomplete command
  // line, 2 a file that was not found. The tests below add 3 for an error in the conversion.
  int exit_code;
  std::string second_line;  // after the banner; "" for none
  std::vector<std::string> written;  // dictionaries expected in the folder
};

TEST_F(CommandLineTest, ArgumentTable) {
  const std::string usage = kUsage;
  // Arguments are judged from left to right and the first problem decides: "-bogus" before a
  // missing project exits with 1, after it with 2. When -file: is repeated, the last one counts,
  // so only Other.qdx appears.
  const std::vector<Case> cases = {
      {{}, 0, usage, {}},
      {{"-file:$/Sample.lpj"}, 0, "", {"Sample.qdx"}},
      {{"-FILE:$/Sample.lpj", "-Flat", "-PREPROCESS"}, 0, "", {"Sample.qdx"}},
      {{"-file:$/NoExtension"}, 0, "", {"NoExtension.qdx"}},
      {{"-file:$/Sample.lpj", "-drc:$/Ids.drc"}, 0, "", {"Sample.qdx"}},
      {{"-drc:$/Ids.drc", "-file:$/Sample.lpj"}, 0, "", {"Sample.qdx"}},
      {{"-file:$/Sample.lpj", "-file:$/Other.lpj"}, 0, "", {"Other.qdx"}},
      {{"-file:$/sample.lpj"}, 2, "File $/sample.lpj not found.", {}},  // names keep their case
      {{"-file:"}, 2, "File  not found.", {}},
      {{"-file:$/folder"}, 2, "File $/folder not found.", {}},
      {{"-file:$/Sample.lpj", "-drc:$/Missing.drc"}, 2, "File $/Missing.drc not found.", {}},
      {{"-flatten", "-file:$/Sample.lpj"}, 1, usage, {}},
      {{"-file", "$/Sample.lpj"}, 1, usage, {}},
      {{"$/Sample.lpj"}, 1, usage, {}},
      {{"-flat"}, 1, usage, {}},
      {{"-drc:$/Ids.drc"}, 1, usage, {}},
      {{"-bogus", "-file:$/Missing.lpj"}, 1, usage, {}},
      {{"-file:$/Missing.lpj", "-bogus"}, 2, "File $/Missing.lpj not found.", {}},
      {{"-file:$/Sample.lpj", "-charset:UTF8"}, 0, "", {"Sample.qdx"}},
      {{"-file:$/Sample.lpj", "-charset:latin1"}, 1, usage, {}},
      {{"--helpme"}, 1, usage, {}},
      {{"-version:2"}, 1, usage, {}},
      {{"---help"}, 1, usage, {}},
      {{"-H?"}, 1, usage, {}},
      {{"-bogus", "--help"}, 1, usage, {}},
      {{"-file:$/Missing.lpj", "--version"}, 2, "File $/Missing.lpj not found.", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    SetUp();
    // A dictionary left by the previous case would be taken for output of this one. The size test
    // comes first because size() - 4 would wrap around for a shorter name and make substr throw.
    for (const std::string& name : ListDir(root_))
      if (name.size() > 4 && name.substr(name.size() - 4) == ".qdx") std::remove((root_ + "/" + name).c_str());
    ChildResult r = RunBuild(c.args);
    EXPECT_EQ(r.exitCode, c.exit_code) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kBanner);
    if (c.second_line.empty()) {
      // With no second line expected, the banner must be the entire standard output.
      EXPECT_EQ(lines.size(), 1u) << r.out;
    } else {
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(lines[1], Expand(c.second_line));
    }
    std::vector<std::string> written;
    for (const std::string& name : ListDir(root_))
      if (name.size() > 4 && name.substr(name.size() - 4) == ".qdx") written.push_back(name);
    // Failing cases expect an empty list, so this also catches a dictionary written despite the
    // error.
    EXPECT_EQ(written, c.written);
    EXPECT_TRUE(ListDir(dir_.path()).size() == 1) << "a temporary file was left behind";
  }
}

// --help: banner, the usage lines, every option; --version: name and
// version alone. Either ends the program when met, before any conversion.
TEST_F(CommandLineTest, HelpAndVersion) {
  const std::string usage = std::string(kBanner) + "\n" + kUsage + "\n" +
                            "Options of lpj2qdxbuild: -charset:unicode|codepage|utf8 (default unicode), -out:file, -verbose, "
                            "-check[:names], -drop-broken, -baseline:report.json, -min-translated:P, -report:file\n";
  const std::vector<std::vector<std::string>> helps = {
      {"--help"}, {"-help"}, {"-h"}, {"-?"}, {"-HELP"}, {"--Help"}, {"-file:$/Sample.lpj", "-h", "-bogus"}};
  // The last row puts -h before "-bogus", which must therefore never be judged; in ArgumentTable
  // the reverse order exits with 1.
  for (const auto& args : helps) {
    SCOPED_TRACE(::testing::PrintToString(args));
    ChildResult r = RunBuild(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix;
    // the option list follows it.
    EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
    // Each option must start a line after two spaces and be followed by two more. That keeps the
    // entry for "-check:NAMES" from passing as the one for "-check".
    for (const char* option : {"-file:FILE", "-drc:FILE", "-flat", "-preprocess", "-charset:unicode|codepage|utf8",
                               "-out:FILE", "-verbose", "-check", "-check:NAMES", "-drop-broken", "-baseline:FILE",
                               "-min-translated:P", "-report:FILE", "--help, -help, -h, -?",
                               "--version, -version"})
      EXPECT_NE(r.out.find("\n  " + std::string(option) + "  "), std::string::npos) << option;
    EXPECT_FALSE(FileExists(root_ + "/Sample.qdx"));
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"-version"}, {"-VERSION"}, {"-file:$/Sample.lpj", "--version"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    ChildResult r = RunBuild(args);
    EXPECT_EQ(r.exitCode, 0);
    // The whole output is compared, so a banner before the version would fail. The macro has to be
    // a string literal to be joined here, whereas kBanner spells its version out.
    EXPECT_EQ(r.out, "lpj2qdxbuild " LPJ2QDX_VERSION "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(FileExists(root_ + "/Sample.qdx"));
  }
}

TEST_F(CommandLineTest, ErrorInTheConversionExitsThreeWithTheMessage) {
  WriteFile(root_ + "/Broken.lpj", "<project><languages></project>");
  ChildResult r = RunBuild({"-file:$/Broken.lpj"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.err.find("lpj2qdxbuild: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Broken.lpj"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
  EXPECT_FALSE(FileExists(root_ + "/Broken.qdx"));
}

TEST_F(CommandLineTest, VerboseListsTheEvents) {
  ChildResult r = RunBuild({"-file:$/Sample.lpj", "-VERBOSE"});
  EXPECT_EQ(r.exitCode, 0);
  // The newline after the path makes sure that the reported name ends there.
  EXPECT_NE(r.out.find("Info: Creating output file " + root_ + "/Sample.qdx\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Info: Done writing.\n"), std::string::npos) << r.out;
}

// -out: puts the dictionary anywhere, relative to the current folder; the
// project's folder gets nothing, and a target that cannot be written is an
// error (exit 3) that leaves everything as it was.
TEST_F(CommandLineTest, OutputFileTable) {
  struct OutCase {
    std::vector<std::string> args;
    int exitCode;
    std::string message;              // a part of standard error; "" for none
    std::vector<std::string> files;   // the .qdx files of $ and $/folder afterwards
  };
  // A repeated -out: follows the same rule as -file:, so B.qdx is written and A.qdx is not. A
  // missing target folder is reported, not created, and an empty name is a usage error with exit
  // code 1.
  const std::vector<OutCase> cases = {
      {{"-file:$/Sample.lpj", "-out:$/folder/Absolute.qdx"}, 0, "", {"folder/Absolute.qdx"}},
      {{"-file:$/Sample.lpj", "-out:folder/Relative.qdx"}, 0, "", {"folder/Relative.qdx"}},
      {{"-file:$/Sample.lpj", "-OUT:folder/A.qdx", "-out:folder/B.qdx"}, 0, "", {"folder/B.qdx"}},
      {{"-out:folder/C.qdx", "-file:$/Sample.lpj"}, 0, "", {"folder/C.qdx"}},
      {{"-file:$/Sample.lpj", "-out:$/missing/X.qdx"}, 3, "The folder '$/missing' of the dictionary", {}},
      {{"-file:$/Sample.lpj", "-out:$/Ids.drc/X.qdx"}, 3, "'$/Ids.drc' is not a folder", {}},
      {{"-file:$/Sample.lpj", "-out:$/folder"}, 3, "it is a folder", {}},
      {{"-file:$/Sample.lpj", "-out:Sample.lpj"}, 3, "it is the project file", {}},
      {{"-file:$/Sample.lpj", "-out:"}, 1, "", {}},
  };
  for (const OutCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    SetUp();
    // Kept for the comparison after the run, which matters most where -out: names the project
    // itself.
    std::string project = ReadFile(root_ + "/Sample.lpj");
    std::vector<std::string> args;
    for (const auto& a : c.args) args.push_back(Expand(a));
    ChildOptions options;
    options.env = {"TMPDIR=" + dir_.path()};
    // Relative targets resolve from here: folder/B.qdx lands in $/folder, and Sample.lpj means the
    // project file.
    options.workingDir = root_;
    ChildResult r = RunChild(LPJ2QDXBUILD_EXE, args, options);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // An empty message leaves standard error unchecked; it does not require it to be empty.
    if (!c.message.empty()) {
      EXPECT_NE(r.err.find(Expand(c.message)), std::string::npos) << r.err;
    }
    std::vector<std::string> files;
    // Lists the project folder first and then the sub-folder, with the prefix the expected names
    // use. Each dictionary is deleted once recorded, so the next case starts without any.
    for (const std::string& sub : {std::string(), std::string("folder/")})
      for (const std::string& name : ListDir(root_ + "/" + sub))
        if (name.size() > 4 && name.substr(name.size() - 4) == ".qdx") {
          files.push_back(sub + name);
          std::remove((root_ + "/" + sub + name).c_str());
        }
    // An exact match also shows that no Sample.qdx appeared beside the project.
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(ReadFile(root_ + "/Sample.lpj"), project);
    EXPECT_TRUE(ListDir(dir_.path()).size() == 1) << "a temporary file was left behind";
  }
}

TEST_F(CommandLineTest, VerboseNamesTheOutputFile) {
  // "$" expands to the full path, so RunBuild will do here without a working directory.
  ChildResult r = RunBuild({"-file:$/Sample.lpj", "-out:$/folder/Named.qdx", "-verbose"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Info: Creating output file " + root_ + "/folder/Named.qdx\n"), std::string::npos) << r.out;
}

}  // namespace
