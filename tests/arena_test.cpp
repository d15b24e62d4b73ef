// The arena hands out pieces that are aligned as asked, never overlap and
// keep what was written to them until it is cleared, across blocks and for
// pieces too large for one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "text/arena.h"

using namespace lpj;

TEST(Arena, PiecesAreAlignedApartAndKept) {
  constexpr size_t kBlock = TArena::kBlockSize;
  const std::vector<std::pair<size_t, size_t>> shapes = {  // size, alignment
      {0, 1}, {1, 1}, {3, 2}, {7, 4}, {13, 8}, {24, 16}, {kBlock / 4, 1}, {kBlock / 4 + 1, 8}, {kBlock, 16}, {100, 8}};
  TArena arena;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::pair<char*, std::string>> pieces;
    for (int n = 0; n < 60; ++n)
      for (const auto& [size, alignment] : shapes) {
        char* at = arena.Allocate(size, alignment);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignment, 0u);
        std::string fill(size, static_cast<char>('a' + (n + round) % 26));
        if (size) std::memcpy(at, fill.data(), size);
        pieces.push_back({at, fill});
      }
    // Each piece still holds its own bytes: none was written over.
    for (const auto& [at, fill] : pieces) ASSERT_EQ(std::string(at, fill.size()), fill);
    const uint32_t numbers[] = {1, 2, 3};
    const uint32_t* copy = arena.Copy(numbers, 3);
    EXPECT_EQ(std::vector<uint32_t>(copy, copy + 3), std::vector<uint32_t>({1, 2, 3}));
    EXPECT_EQ(arena.Copy(numbers, 0), nullptr);
    arena.Clear();
  }
}
