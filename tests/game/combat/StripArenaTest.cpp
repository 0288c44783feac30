/*
 * Checks that the arena hands out aligned, separate ranges of memory and that a list allocating
 * from it keeps its elements while it grows.
 */
#include "game/combat/StripArena.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using game::StripArena;

TEST(StripArenaTest, PiecesAreAlignedAndNeverOverlapAcrossBlocks) {
  StripArena arena;
  struct Request {
    std::size_t bytes;
    std::size_t alignment;
  };
  // Odd sizes push later pieces off alignment; the large ones outgrow the
  // first block and the one after it.
  const std::vector<Request> requests = {{1, 1}, {8, 8}, {3, 1},     {24, 8},  {16, 16},
                                         {5, 4}, {4000, 8}, {9000, 16}, {1, 8}, {40000, 8}};
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> taken;
  for (const Request& request : requests) {
    SCOPED_TRACE(testing::Message() << request.bytes << " bytes at " << request.alignment);
    const auto at = reinterpret_cast<std::uintptr_t>(arena.Allocate(request.bytes, request.alignment));
    EXPECT_EQ(at % request.alignment, 0u);
    // Ranges are half open, so a piece may begin exactly where another ends. Each new piece is
    // compared with all earlier ones, including those from former blocks.
    for (const auto& [begin, end] : taken) EXPECT_TRUE(at + request.bytes <= begin || at >= end);
    taken.emplace_back(at, at + request.bytes);
  }
}

TEST(StripArenaTest, AListKeepsItsValuesAsItGrowsInTheArena) {
  StripArena arena;
  game::StripList<int> list{game::StripAllocator<int>(arena)};
  for (int i = 0; i < 5000; ++i) list.push_back(i);
  list.erase(list.begin() + 10);
  ASSERT_EQ(list.size(), 4999u);
  // Erasing index 10 moves the later values down by one, so list[10] holds 11 and the last,
  // list[4998], holds 4999.
  for (std::size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i], static_cast<int>(i < 10 ? i : i + 1));
}

}  // namespace
