// Faults around a conversion: a file operation of the writer failing, a
// file size limit, temporary and target folders that cannot be written, input
// files that cannot be read, and the console program stopped by a signal.
// Whatever happens, the run ends with a clear error (or by the signal), an
// existing dictionary stays byte for byte, and no temporary file is left.
//
// The writer's file operations are made to fail by this test program's own
// definitions of mkostemp, pwrite, fchmod, fsync, close and rename, which take
// the place of the C library's for the whole test program (the library's are
// called through dlsym(RTLD_NEXT)). They count, and fail, only while a test
// arms them, and only on files the writer created.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "conversion_util.h"
#include "engine/convert.h"
#include "reliability_util.h"

namespace {

struct FaultPlan {
  bool armed = false;
  int failAt = 0;            // the operation (1-based) that fails; 0: none
  bool crossDevice = false;  // the first rename fails with EXDEV, as between file systems
  size_t shortWrite = 0;     // when not 0, a pwrite writes at most this many bytes
  bool interruptFirstWrite = false;
  // What happened.
  int count = 0;
  std::vector<std::string> operations;
  std::set<int> files;  // descriptors of files made while armed
  bool renamed = false;
};
FaultPlan plan;

template <class F>
F Real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) abort();
  return reinterpret_cast<F>(f);
}

// Counts one operation; true when it is the one that must fail.
bool Fails(const char* operation) {
  ++plan.count;
  plan.operations.push_back(operation);
  return plan.count == plan.failAt;
}

bool Watched(int fd) { return plan.armed && plan.files.count(fd); }

}  // namespace

extern "C" int mkostemp(char* pattern, int flags) {
  static auto real = Real<int (*)(char*, int)>("mkostemp");
  if (plan.armed && Fails("create")) {
    errno = ENOSPC;
    return -1;
  }
  int fd = real(pattern, flags);
  if (plan.armed && fd >= 0) plan.files.insert(fd);
  return fd;
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (Watched(fd)) {
    if (plan.interruptFirstWrite) {
      plan.interruptFirstWrite = false;
      errno = EINTR;
      return -1;
    }
    if (Fails("write")) {
      errno = ENOSPC;
      return -1;
    }
    if (plan.shortWrite && size > plan.shortWrite) size = plan.shortWrite;
  }
  return real(fd, data, size, offset);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  static auto real = Real<int (*)(int, mode_t)>("fchmod");
  if (Watched(fd) && Fails("chmod")) {
    errno = EIO;
    return -1;
  }
  return real(fd, mode);
}

extern "C" int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  if (Watched(fd) && Fails("sync")) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

extern "C" int close(int fd) {
  static auto real = Real<int (*)(int)>("close");
  if (Watched(fd)) {
    plan.files.erase(fd);
    bool fail = Fails("close");
    int result = real(fd);  // the descriptor is gone either way, as after a failed close
    if (fail) {
      errno = EIO;
      return -1;
    }
    return result;
  }
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  if (plan.armed) {
    if (plan.crossDevice && !plan.renamed) {
      plan.renamed = true;
      errno = EXDEV;
      return -1;
    }
    if (Fails("rename")) {
      errno = EACCES;
      return -1;
    }
  }
  return real(from, to);
}

namespace lpj::test {
namespace {

const std::string kOldDictionary = "QDX\x03 the dictionary of the previous run";

// Big enough that the writer's 64 KiB buffer is written out several times.
std::string SweepProject() {
  std::vector<ProjectRow> rows;
  for (int i = 0; i < 2000; ++i)
    rows.push_back({"Forms.TForm1.Label" + std::to_string(i) + ".Caption", "\"Label " + std::to_string(i) + "\"",
                    {{"de_DE", "\"Beschriftung " + std::to_string(i) + "\""}, {"ru_RU", "\"Метка\""}}});
  return ProjectXml({"de_DE", "ru_RU"}, rows);
}

struct SweepCase {
  const char* name;
  bool crossDevice;
  bool existingTarget;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class WriterFaults : public ::testing::TestWithParam<SweepCase> {
 protected:
  // One conversion under the plan; the error message, or "" when it succeeded.
  std::string Convert(FaultPlan p) {
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    plan = p;
    plan.armed = true;
    std::string message;
    try {
      ConvertProject(project, "", 0, true, false, nullptr);
    } catch (const std::exception& e) {
      message = e.what();
      if (message.empty()) message = "(empty message)";
    }
    plan.armed = false;
    return message;
  }

  void SetUp() override {
    WriteFile(project, SweepProject());
    // The bytes of a run without faults.
    ASSERT_EQ(Convert({}), "");
    expected = ReadFile(output);
    ASSERT_GT(expected.size(), 3u * 65536);
    ResetTarget();
  }

  void ResetTarget() {
    if (GetParam().existingTarget)
      WriteFile(output, kOldDictionary);
    else
      std::remove(output.c_str());
  }

  TempDir dir, tmp;
  const std::string project = dir / "Project.lpj", output = dir / "Project.qdx";
  std::string expected;
};

// Fails each file operation of a conversion in turn: the first, the second,
// ... up to the last. Every run stops with a clear error and leaves the
// target and the folders as they were; the run after the last operation
// succeeds.
TEST_P(WriterFaults, EveryFileOperationFailingInTurn) {
  const std::vector<std::string> before = ListDir(dir.path());
  std::set<std::string> failed;
  int k = 1;
  for (;; ++k) {
    ResetTarget();
    FaultPlan p;
    p.failAt = k;
    p.crossDevice = GetParam().crossDevice;
    std::string message = Convert(p);
    if (k > plan.count) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(ReadFile(output), expected);
      break;
    }
    const std::string operation = plan.operations[k - 1];
    failed.insert(operation);
    SCOPED_TRACE("operation " + std::to_string(k) + " (" + operation + ") failed");
    EXPECT_NE(message.find("Could not"), std::string::npos) << message;
    if (GetParam().existingTarget)
      EXPECT_EQ(ReadFile(output), kOldDictionary);
    else
      EXPECT_FALSE(FileExists(output));
    EXPECT_EQ(ListDir(dir.path()), before);
    EXPECT_EQ(ListDir(tmp.path()), std::vector<std::string>{});
    ASSERT_LT(k, 100) << "the conversion does not end";
  }
  // Each kind of operation failed at least once.
  EXPECT_EQ(failed, (std::set<std::string>{"create", "write", "chmod", "sync", "close", "rename"}));
  RecordProperty("operations", k - 1);
}

// A write that is cut short or interrupted is completed: the same bytes.
TEST_P(WriterFaults, ShortAndInterruptedWritesAreCompleted) {
  FaultPlan p;
  p.crossDevice = GetParam().crossDevice;
  p.shortWrite = 1000;
  p.interruptFirstWrite = true;
  EXPECT_EQ(Convert(p), "");
  EXPECT_EQ(ReadFile(output), expected);
  EXPECT_EQ(ListDir(tmp.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Posting, WriterFaults,
                         ::testing::Values(SweepCase{"Rename", false, true}, SweepCase{"RenameNoTarget", false, false},
                                           SweepCase{"CopyBetweenFileSystems", true, true},
                                           SweepCase{"CopyBetweenFileSystemsNoTarget", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The console program under folder and file conditions ---

struct Scene {
  TempDir base;  // holds the project folder and the temporary folder
  std::string projectDir = base / "project", tmp = base / "tmp";
  std::string project = projectDir + "/Project.lpj", output = projectDir + "/Project.qdx";
  std::string drc = projectDir + "/Project.drc";

  Scene() {
    mkdir(projectDir.c_str(), 0755);
    mkdir(tmp.c_str(), 0777);
    chmod(tmp.c_str(), 01777);
    chmod(base.path().c_str(), 0755);  // an unprivileged child must reach into it
    WriteFile(project, ReadFile(Fixture("minimal.lpj")));
    WriteFile(drc, "#define Unit1_SHello 1\n");
    WriteFile(output, kOldDictionary);
  }
};

struct FolderCase {
  const char* name;
  std::function<void(Scene&, ChildOptions&, std::vector<std::string>& args)> setUp;
  const char* message;  // part of the error line
  bool targetIsFolder = false;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// Root passes every permission check, so a permission case runs the program
// as nobody when the tests run as root; a read-only mount stops root too.
std::vector<FolderCase> FolderCases() {
  return {
      {"TempFolderMissing",
       [](Scene& s, ChildOptions& o, auto&) { o.env = {"TMPDIR=" + s.base / "no/such/folder"}; },
       "Could not create a temporary file in '"},
      {"TempFolderIsAFile",
       [](Scene& s, ChildOptions& o, auto&) {
         WriteFile(s.base / "file", "x");
         o.env = {"TMPDIR=" + s.base / "file"};
       },
       "Not a directory"},
      {"TempFolderReadOnlyMount", [](Scene& s, ChildOptions& o, auto&) { o.readOnlyDirs = {s.tmp}; },
       "Read-only file system"},
      {"TempFolderNotWritable",
       [](Scene& s, ChildOptions& o, auto&) {
         chmod(s.tmp.c_str(), 0555);
         o.unprivileged = true;
       },
       "Permission denied"},
      // A bind mount is a file system of its own: the writer copies the file
      // into the target's folder, which fails.
      {"TargetFolderReadOnlyMount", [](Scene& s, ChildOptions& o, auto&) { o.readOnlyDirs = {s.projectDir}; },
       "Read-only file system"},
      {"TargetFolderNotWritable",
       [](Scene& s, ChildOptions& o, auto&) {
         chmod(s.projectDir.c_str(), 0555);
         o.unprivileged = true;
       },
       "Could not post the QDX file '{output}': Permission denied"},
      {"TargetIsAFolder",
       [](Scene& s, ChildOptions&, auto&) {
         std::remove(s.output.c_str());
         mkdir(s.output.c_str(), 0755);
       },
       "cannot be written: it is a folder", true},
      {"ProjectNotReadable",
       [](Scene& s, ChildOptions& o, auto&) {
         chmod(s.project.c_str(), 0);
         o.unprivileged = true;
       },
       "Could not open the project file '"},
      {"DrcNotReadable",
       [](Scene& s, ChildOptions& o, auto& args) {
         chmod(s.drc.c_str(), 0);
         chmod(s.projectDir.c_str(), 0777);  // the program could write, but must not get that far
         args.push_back("-drc:" + s.drc);
         o.unprivileged = true;
       },
       "Could not read the DRC file '"},
      // Read errors of the file system (a read of /proc/self/mem at offset 0
      // fails with EIO, for root too).
      {"ProjectReadError", [](Scene&, ChildOptions&, auto& args) { args[0] = "-file:/proc/self/mem"; },
       "Could not read the project file '/proc/self/mem': Input/output error"},
      {"DrcReadError", [](Scene&, ChildOptions&, auto& args) { args.push_back("-drc:/proc/self/mem"); },
       "Could not read the DRC file '/proc/self/mem': Input/output error"},
  };
}

class FolderFaults : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderFaults, ClearErrorAndNothingChanged) {
  Scene s;
  ChildOptions options;
  options.env = {"TMPDIR=" + s.tmp};
  std::vector<std::string> args{"-file:" + s.project};
  GetParam().setUp(s, options, args);
  ChildResult run = RunChild(LPJ2QDXBUILD_EXE, args, options);
  if (run.exitCode == kChildSetupFailed) GTEST_SKIP() << "this system gives the tests no mount namespace";
  if (run.exitCode == 127) GTEST_SKIP() << "the unprivileged user cannot run " << LPJ2QDXBUILD_EXE;

  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  EXPECT_EQ(run.err.rfind("lpj2qdxbuild: ", 0), 0u) << run.err;
  // "{output}" in the message stands for the dictionary's path.
  EXPECT_NE(run.err.find(ReplaceAll(GetParam().message, "{output}", s.output)), std::string::npos) << run.err;
  if (GetParam().targetIsFolder)
    EXPECT_EQ(ListDir(s.output), std::vector<std::string>{});
  else
    EXPECT_EQ(ReadFile(s.output), kOldDictionary);
  EXPECT_EQ(TempFilesIn(s.projectDir), std::vector<std::string>{});
  EXPECT_EQ(TempFilesIn(s.tmp), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Console, FolderFaults, ::testing::ValuesIn(FolderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder given as the project (the desktop program only checks that the
// name exists) is an error that names it.
TEST(UnreadableProject, AFolderIsNamedInTheError) {
  TempDir dir;
  try {
    ConvertProject(dir.path(), "", 0, true, false, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Could not read the project file '" + dir.path() + "': Is a directory");
  }
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{});
}

// A file size limit (RLIMIT_FSIZE, which binds root too) makes a write fail
// part-way, wherever the limit lies: a clear error, never a killed process.
TEST(FileSizeLimit, ConsoleProgramStopsWithAClearError) {
  Scene s;
  WriteFile(s.project, SweepProject());
  std::vector<std::string> args{"-file:" + s.project};
  ChildOptions options;
  options.env = {"TMPDIR=" + s.tmp, "SOURCE_DATE_EPOCH=1700000000"};
  std::remove(s.output.c_str());
  ASSERT_EQ(RunChild(LPJ2QDXBUILD_EXE, args, options).exitCode, 0);
  const std::string expected = ReadFile(s.output);
  const rlim_t size = expected.size();

  for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(42), rlim_t(65535), rlim_t(65536), size / 2, size - 1}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    WriteFile(s.output, kOldDictionary);
    options.fileSizeLimit = limit;
    ChildResult run = RunChild(LPJ2QDXBUILD_EXE, args, options);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(s.output), kOldDictionary);
    EXPECT_EQ(TempFilesIn(s.tmp), std::vector<std::string>{});
  }
  options.fileSizeLimit = size;
  EXPECT_EQ(RunChild(LPJ2QDXBUILD_EXE, args, options).exitCode, 0);
  EXPECT_EQ(ReadFile(s.output), expected);
}

// --- Signals ---

// A project whose conversion takes a while: the signal lands while the
// temporary file is being written.
std::string LargeProject() {
  std::vector<ProjectRow> rows;
  for (int i = 0; i < 60000; ++i)
    rows.push_back({"Forms.TForm1.Label" + std::to_string(i) + ".Caption", "\"Label " + std::to_string(i) + "\"",
                    {{"de_DE", "\"Beschriftung " + std::to_string(i) + "\""},
                     {"fr_FR", "\"Libell\u00e9 " + std::to_string(i) + "\""},
                     {"ru_RU", "\"\u041c\u0435\u0442\u043a\u0430 " + std::to_string(i) + "\""}}});
  return ProjectXml({"de_DE", "fr_FR", "ru_RU"}, rows);
}

class SignalDuringConversion : public ::testing::TestWithParam<int> {};

TEST_P(SignalDuringConversion, RemovesTheTemporaryFileAndDiesByTheSignal) {
  const int number = GetParam();
  Scene s;
  WriteFile(s.project, LargeProject());
  ChildOptions options;
  options.env = {"TMPDIR=" + s.tmp};
  // The child takes the signal's default action, even when this test runs
  // under nohup or in the background of a script (which ignore SIGHUP, and
  // SIGINT): an ignored disposition is inherited through exec.
  struct sigaction byDefault {}, old {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(number, &byDefault, &old);
  Child child(LPJ2QDXBUILD_EXE, {"-file:" + s.project}, options);
  sigaction(number, &old, nullptr);
  // Wait for the temporary file, then stop the program while it writes.
  bool seen = false;
  for (int i = 0; i < 600000 && !seen; ++i) {
    seen = !TempFilesIn(s.tmp).empty();
    if (!seen) usleep(100);
    siginfo_t info{};
    if (waitid(P_PID, child.Pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) break;  // ended already
  }
  ASSERT_TRUE(seen) << "no temporary file appeared";
  kill(child.Pid(), number);
  ChildResult run = child.Wait();

  EXPECT_EQ(run.signal, number) << "exit code " << run.exitCode << ": " << run.err;
  EXPECT_EQ(ReadFile(s.output), kOldDictionary);
  EXPECT_EQ(TempFilesIn(s.tmp), std::vector<std::string>{});
  EXPECT_EQ(TempFilesIn(s.projectDir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Console, SignalDuringConversion, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A signal that the caller set to be ignored (nohup) stays ignored.
TEST(SignalIgnoredByTheCaller, DoesNotStopTheConversion) {
  Scene s;
  ChildOptions options;
  options.env = {"TMPDIR=" + s.tmp};
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &old);  // inherited by the child through exec
  Child child(LPJ2QDXBUILD_EXE, {"-file:" + s.project}, options);
  sigaction(SIGHUP, &old, nullptr);
  kill(child.Pid(), SIGHUP);
  ChildResult run = child.Wait();
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace lpj::test
