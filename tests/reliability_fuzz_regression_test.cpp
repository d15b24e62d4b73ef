// The inputs that once made a fuzz target fail, kept in
// tests/fixtures/fuzz/<target>/, and the fuzzers' seeds, replayed through the
// same target bodies that libFuzzer runs (fuzz/targets.h). A target aborts
// the test on a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "targets.h"
#include "test_util.h"

namespace lpj::test {
namespace {

struct Target {
  const char* name;
  void (*run)(const uint8_t*, size_t);
  // The target whose kept corpus and seeds this one replays (the same
  // inputs, read by another body), or null for its own.
  const char* inputsOf = nullptr;
};

const Target kTargets[] = {{"project", fuzz::FuzzProject},
                           {"differential", fuzz::FuzzDifferential, "project"},
                           {"drc", fuzz::FuzzDrc},
                           {"dictionary", fuzz::FuzzDictionary},
                           {"diff", fuzz::FuzzDiff},
                           {"text", fuzz::FuzzText},
                           {"check", fuzz::FuzzCheck},
                           {"json", fuzz::FuzzJson}};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzRegressions : public ::testing::TestWithParam<Target> {};

// Runs every file of `dir`, each after each of the `prefixes`; returns how
// many inputs it ran. A folder that cannot be read fails the test.
size_t Replay(const Target& target, const std::string& dir, const std::vector<std::string>& prefixes) {
  std::vector<std::string> names = ListDir(dir);
  std::erase(names, std::string(".keep"));
  size_t count = 0;
  for (const std::string& name : names) {
    for (const std::string& prefix : prefixes) {
      SCOPED_TRACE(dir + "/" + name);
      std::string bytes = prefix + ReadFile(dir + "/" + name);
      target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++count;
    }
  }
  return count;
}

TEST_P(FuzzRegressions, KeptInputsAndSeedsRunClean) {
  // What the fuzzer programs set up for their whole run, here for this test.
  TApplicationRuntime runtime;
  ScopedAnsiCodePage codePage(1252);
  const std::string own = GetParam().name;
  const std::string name = GetParam().inputsOf ? GetParam().inputsOf : own;
  // The inputs that once failed (a target may have none yet), and the kept
  // corpus, which covers what the fuzzer reached: never empty.
  size_t count = Replay(GetParam(), Fixture("fuzz/" + own), {""});
  if (name != own) count += Replay(GetParam(), Fixture("fuzz/" + name), {""});
  size_t corpus = Replay(GetParam(), std::string(LPJ2QDX_SOURCE_DIR) + "/fuzz/corpus/" + name, {""});
  EXPECT_GT(corpus, 0u) << "fuzz/corpus/" << name << " holds no input";
  count += corpus;
  // The seeds (the dictionary and diff targets' are made by the console
  // program).
  // The project seeds are plain project files: each runs with several
  // options bytes (fuzz/targets.h), every character set, with and without
  // contexts, pre-processing and DRC ids.
  if (name != "dictionary" && name != "diff") {
    std::vector<std::string> prefixes{""};
    if (name == "project") {
      prefixes.clear();
      for (char options : {0x00, 0x05, 0x0a, 0x0e, 0x13, 0x1d}) prefixes.push_back(std::string(1, options));
    }
    count += Replay(GetParam(), std::string(LPJ2QDX_SOURCE_DIR) + "/fuzz/seeds/" + name, prefixes);
  }
  RecordProperty("inputs", static_cast<int>(count));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lpj::test
