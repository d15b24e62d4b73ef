// The buffered output file under the dictionary writer: whatever mix of
// small and large writes and seeks back to patch, the file holds what the
// same steps give in memory.
#include <gtest/gtest.h>

#include <random>

#include "qdx/output_file.h"
#include "test_util.h"

using namespace lpj;
using namespace lpj::test;

namespace {

TEST(OutputFile, WritesAndPatchesAsInMemory) {
  TempDir dir;
  std::mt19937 random(1214);
  for (int round = 0; round < 20; ++round) {
    std::string expected;
    uint64_t position = 0;
    std::string path;
    {
      TOutputFile file(dir.path(), "out-");
      path = file.Path();
      for (int step = 0; step < 40; ++step) {
        // Mostly appends of a few bytes, some of more than the buffer
        // holds; now and then a seek back and a patch.
        const bool large = random() % 8 == 0;
        const size_t size = large ? 65536 + random() % 70000 : random() % 300;
        if (random() % 5 == 0 && !expected.empty()) {
          position = random() % expected.size();
          file.Seek(position);
        }
        std::string bytes(size, '\0');
        for (char& c : bytes) c = static_cast<char>('a' + random() % 26);
        file.Write(bytes.data(), bytes.size());
        if (expected.size() < position + size) expected.resize(position + size);
        expected.replace(position, size, bytes);
        position += size;
        ASSERT_EQ(file.Position(), position);
        if (random() % 3 == 0) {  // back to the end
          position = expected.size();
          file.Seek(position);
        }
      }
      file.Finish(0644);
    }
    ASSERT_EQ(ReadFile(path), expected) << "round " << round;
  }
}

}  // namespace
