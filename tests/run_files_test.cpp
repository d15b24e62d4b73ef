// Outputs never land on inputs: the console program refuses every clash of
// the project, the DRC file, the dictionary and the report before it writes
// anything, through links and ".." alike.
#include "engine/run_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

// app.lpj, app.drc, a folder, a symbolic and a hard link to the project;
// the program runs in the folder holding them.
class RunFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_ / "work";
    tmp_ = dir_ / "tmp";
    for (const std::string& folder : {root_, tmp_, root_ + "/folder"}) mkdir(folder.c_str(), 0755);
    WriteFile(root_ + "/app.lpj", ReadFile(Fixture("minimal.lpj")));
    WriteFile(root_ + "/app.drc", "#define Unit1_SHello 65001\n");
    ASSERT_EQ(symlink("app.lpj", (root_ + "/symbolic.json").c_str()), 0);
    ASSERT_EQ(link((root_ + "/app.lpj").c_str(), (root_ + "/hard.qdx").c_str()), 0);
  }

  // Every file below the folder and in the temporary folder, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const std::string& sub : {root_, root_ + "/folder", tmp_})
      for (const std::string& name : ListDir(sub))
        if (name != "folder") files[sub + "/" + name] = ReadFile(sub + "/" + name);
    return files;
  }

  ChildResult Run(std::vector<std::string> args) const {
    for (std::string& arg : args) arg = ReplaceAll(arg, "$", root_);
    ChildOptions options;
    options.env = {"TMPDIR=" + tmp_};
    options.workingDir = root_;
    return RunChild(LPJ2QDXBUILD_EXE, args, options);
  }

  TempDir dir_;
  std::string root_, tmp_;
};

TEST_F(RunFilesTest, EveryClashIsRefusedBeforeAnythingIsWritten) {
  struct Clash {
    std::vector<std::string> args;
    std::string message;  // names both files, or the folder
  };
  const Clash clashes[] = {
      {{"-file:app.lpj", "-report:app.lpj"}, "The report 'app.lpj' cannot be written: it is the project file 'app.lpj'"},
      {{"-file:app.lpj", "-drc:app.drc", "-out:app.drc"},
       "The dictionary 'app.drc' cannot be written: it is the DRC file 'app.drc'"},
      {{"-file:app.lpj", "-out:x.qdx", "-report:x.qdx"}, "The report 'x.qdx' cannot be written: it is the dictionary 'x.qdx'"},
      {{"-file:app.lpj", "-report:app.qdx"}, "The report 'app.qdx' cannot be written: it is the dictionary 'app.qdx'"},
      {{"-file:app.lpj", "-report:$/app.qdx"}, "it is the dictionary 'app.qdx'"},
      {{"-file:$/app.lpj", "-out:x.qdx", "-report:$/x.qdx"}, "it is the dictionary 'x.qdx'"},
      {{"-file:app.lpj", "-report:symbolic.json"}, "The report 'symbolic.json' cannot be written: it is the project file"},
      {{"-file:app.lpj", "-out:hard.qdx"}, "The dictionary 'hard.qdx' cannot be written: it is the project file 'app.lpj'"},
      {{"-file:app.lpj", "-report:folder/../app.lpj"}, "it is the project file 'app.lpj'"},
      {{"-file:folder/../app.lpj", "-drc:app.drc", "-out:./folder/../app.drc"}, "it is the DRC file 'app.drc'"},
      {{"-file:app.lpj", "-report:nowhere/r.json"}, "The folder 'nowhere' of the report 'nowhere/r.json' does not exist"},
      {{"-file:app.lpj", "-report:folder"}, "The report 'folder' cannot be written: it is a folder"},
      {{"-file:app.lpj", "-out:nowhere/x.qdx", "-report:r.json"}, "The folder 'nowhere' of the dictionary"},
  };
  const std::map<std::string, std::string> before = Files();
  for (const Clash& clash : clashes) {
    SCOPED_TRACE(::testing::PrintToString(clash.args));
    ChildResult r = Run(clash.args);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err.rfind("lpj2qdxbuild: The ", 0), size_t{0}) << r.err;
    EXPECT_NE(r.err.find(clash.message), std::string::npos) << r.err;
    EXPECT_EQ(Files(), before) << "a file was written, changed or left behind";
  }
}

TEST_F(RunFilesTest, DistinctFilesPass) {
  ChildResult r = Run({"-file:app.lpj", "-drc:app.drc", "-out:folder/app.qdx", "-report:app.json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(FileExists(root_ + "/folder/app.qdx"));
  EXPECT_TRUE(FileExists(root_ + "/app.json"));
  EXPECT_EQ(ReadFile(root_ + "/app.lpj"), ReadFile(Fixture("minimal.lpj")));
}

// The engine refuses the same clashes for a front end that asks it alone,
// as the desktop program does with a DRC file named like the dictionary.
TEST_F(RunFilesTest, TheEngineRefusesTheDictionaryOnAnInput) {
  TConversionRequest request;
  request.ProjectFile = root_ + "/app.lpj";
  request.DrcFile = root_ + "/app.qdx";
  WriteFile(request.DrcFile, "#define Unit1_SHello 65001\n");
  try {
    CheckRunFiles(request);
    FAIL() << "no error";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), "The dictionary '" + root_ + "/app.qdx' cannot be written: it is the DRC file '" +
                                             root_ + "/app.qdx'");
  }
  EXPECT_NO_THROW(CheckRunFiles({{root_ + "/app.lpj", "project file"}, {root_ + "/app.lpj", "DRC file"}},
                                {{root_ + "/folder/out.qdx", "dictionary"}}))
      << "two inputs may be one file";
}

}  // namespace
