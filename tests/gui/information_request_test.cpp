// lpj2qdx --help and --version: answered on standard output by the real
// program, with no display to open a window on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace lpj {
namespace {

using test::ChildOptions;
using test::ChildResult;

// The program without any display: no X server, no Wayland, and no platform
// chosen (the tests' own offscreen platform is not passed on).
ChildResult RunWithoutDisplay(const std::vector<std::string>& args) {
  ChildOptions options;
  options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  return test::RunChild(LPJ2QDX_GUI_EXE, args, options);
}

TEST(DesktopProgramArguments, HelpAndVersionNeedNoDisplay) {
  const std::string help = "lpj2qdx " LPJ2QDX_VERSION
                           " - converts Lexora projects (.lpj) into QDX dictionaries\n"
                           "Usage: lpj2qdx [PROJECT]\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-help"}, {"-h"}, {"-?"}, {"project.lpj", "--help"}}) {
    SCOPED_TRACE(args.back());
    ChildResult r = RunWithoutDisplay(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind(help, 0), 0u) << r.out;
    for (const char* option : {"PROJECT", "--help, -help, -h, -?", "--version, -version"})
      EXPECT_NE(r.out.find("\n  " + std::string(option) + "  "), std::string::npos) << option;
    EXPECT_EQ(r.err, "");
  }
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"-version"}}) {
    ChildResult r = RunWithoutDisplay(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "lpj2qdx " LPJ2QDX_VERSION "\n");
    EXPECT_EQ(r.err, "");
  }
}

// One rule in all three programs, as in coreutils' programs: the arguments
// are read from left to right, and the first one that asks for the help or
// the version, or that is not understood, decides. A usage error exits with
// the program's own code for it (qdxdump's 2, as diff's, since its 1 says
// that the files differ).
TEST(DesktopProgramArguments, TheFirstDecidingArgumentDecidesInEveryProgram) {
  struct Case {
    std::vector<std::string> args;
    int build, dump, desktop;  // exit codes
    bool version;              // the version line was printed
  };
  const Case cases[] = {
      {{"-bogus", "--version"}, 1, 2, 1, false},
      {{"--version", "-bogus"}, 0, 0, 0, true},
      {{"--bogus", "--help"}, 1, 2, 1, false},
      {{"-version"}, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const std::pair<const char*, int> programs[] = {
        {LPJ2QDXBUILD_EXE, c.build}, {QDXDUMP_EXE, c.dump}, {LPJ2QDX_GUI_EXE, c.desktop}};
    for (const auto& [program, code] : programs) {
      const bool desktop = std::string(program) == LPJ2QDX_GUI_EXE;
      ChildResult r = desktop ? RunWithoutDisplay(c.args) : test::RunChild(program, c.args);
      EXPECT_EQ(r.exitCode, code) << program << "\n" << r.out << r.err;
      EXPECT_EQ(r.out.find(" " LPJ2QDX_VERSION "\n") != std::string::npos && r.out.find("Usage") == std::string::npos,
                c.version)
          << program << "\n" << r.out;
      if (code != 0) {
        EXPECT_NE(r.err.find("'" + c.args[0] + "'"), std::string::npos) << program << "\n" << r.err;
      }
    }
  }
  // Qt's own options are no mistake: their values are skipped.
  ChildResult r = RunWithoutDisplay({"-style", "-weird", "-reverse", "--platform=offscreen", "--version"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "lpj2qdx " LPJ2QDX_VERSION "\n");
}

}  // namespace
}  // namespace lpj
