// The inputs that once made a fuzz target fail, kept in
// tests/fixtures/fuzz/<target>/, and the fuzzers' seeds, replayed through the
// same target bodies that libFuzzer runs (fuzz/targets.h). A target aborts
// the test on a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "targets.h"
#include "test_util.h"

namespace lpj::test {
namespace {

struct Target {
  const char* name;
  void (*run)(const uint8_t*, size_t);
};

const Target kTargets[] = {{"project", fuzz::FuzzProject},
                           {"drc", fuzz::FuzzDrc},
                           {"dictionary", fuzz::FuzzDictionary},
                           {"text", fuzz::FuzzText}};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzRegressions : public ::testing::TestWithParam<Target> {};

void Replay(const Target& target, const std::string& dir, size_t& count) {
  for (const std::string& name : ListDir(dir)) {
    SCOPED_TRACE(dir + "/" + name);
    std::string bytes = ReadFile(dir + "/" + name);
    target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++count;
  }
}

TEST_P(FuzzRegressions, KeptInputsAndSeedsRunClean) {
  size_t count = 0;
  Replay(GetParam(), Fixture(std::string("fuzz/") + GetParam().name), count);
  Replay(GetParam(), std::string(LPJ2QDX_FIXTURES) + "/../../fuzz/seeds/" + GetParam().name, count);
  RecordProperty("inputs", static_cast<int>(count));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lpj::test
