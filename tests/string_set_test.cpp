// The string set gives back every string as it was added, by number and by
// its bytes, across the lengths where its length prefix takes another byte
// and where a string no longer fits a block, as its table grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/string_set.h"

using namespace lpj;

TEST(StringSet, KeepsEveryStringAndItsNumber) {
  constexpr size_t kBlock = TStringSet::kBlockSize;
  const std::vector<size_t> lengths = {0, 1, 127, 128, 16383, kBlock / 4 - 10, kBlock / 4, kBlock / 4 + 1, kBlock, 3 * kBlock};
  TStringSet set(2);
  std::vector<std::string> added;
  for (int round = 0; round < 40; ++round)
    for (size_t length : lengths) {
      std::string bytes(length, static_cast<char>('a' + round % 26));
      bytes += std::string(1, '\0') + std::to_string(round) + ":" + std::to_string(length);  // NUL is a byte
      const auto [number, isNew] = set.Insert(bytes);
      EXPECT_TRUE(isNew);
      EXPECT_EQ(number, added.size());
      added.push_back(bytes);
    }
  ASSERT_EQ(set.Size(), added.size());
  for (size_t n = 0; n < added.size(); ++n) {
    EXPECT_EQ(set.View(n), added[n]) << n;
    EXPECT_EQ(set.Find(added[n]), n);
    EXPECT_EQ(set.Insert(added[n]), std::make_pair(n, false));
  }
  EXPECT_EQ(set.Find("not there"), TStringSet::npos);
  EXPECT_EQ(set.Find(added[5].substr(1)), TStringSet::npos);
  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_EQ(set.Find(added[0]), TStringSet::npos);
  EXPECT_EQ(set.Insert(added[3]), std::make_pair(size_t{0}, true));
}
