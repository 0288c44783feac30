/*
 * Checks a count per zombie kind that behaves like a small map: iteration lists the kinds above
 * zero in the order of their values, and a kind at zero is treated as if it were not there.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/waves/ZombieCounts.h"

namespace {

using game::ZombieCounts;
using Kind = ZombieCounts::ZombieType;

std::vector<ZombieCounts::Entry> Listed(const ZombieCounts& counts) { return {counts.begin(), counts.end()}; }

TEST(ZombieCountsTest, ListsTheKindsAboveZeroInValueOrder) {
  // Given out of order and with a zero, so both the sorting and the skipping show.
  ZombieCounts counts{{Kind::TankProtected, 1}, {Kind::Fast, 0}, {Kind::Basic, 2}};
  counts[Kind::HotDog] += 3;
  EXPECT_EQ(Listed(counts), (std::vector<ZombieCounts::Entry>{{Kind::Basic, 2}, {Kind::HotDog, 3}, {Kind::TankProtected, 1}}));
  EXPECT_TRUE(counts.contains(Kind::HotDog));
  EXPECT_FALSE(counts.contains(Kind::Fast));
  EXPECT_EQ(counts.at(Kind::Fast), 0);
  EXPECT_FALSE(counts.empty());
  EXPECT_TRUE(ZombieCounts{}.empty());
  EXPECT_TRUE((ZombieCounts{{Kind::Tank, 0}}.empty()));
}

TEST(ZombieCountsTest, AKindOutsideTheListIsIgnored) {
  ZombieCounts counts;
  for (const int value : {-1, 9, 1000}) {
    // Writing through an unknown kind must neither change a real count nor be remembered, so both
    // ways of reading give 0 afterwards.
    counts[static_cast<Kind>(value)] += 5;
    EXPECT_EQ(counts.at(static_cast<Kind>(value)), 0) << value;
    EXPECT_EQ(counts[static_cast<Kind>(value)], 0) << value;
  }
  EXPECT_TRUE(counts.empty());
  EXPECT_EQ(counts, ZombieCounts{});
}

TEST(ZombieCountsTest, AnUnlistedKindEqualsAZeroOne) {
  EXPECT_EQ((ZombieCounts{{Kind::Gamer, 0}, {Kind::Tank, 2}}), (ZombieCounts{{Kind::Tank, 2}}));
  EXPECT_NE((ZombieCounts{{Kind::Tank, 1}}), (ZombieCounts{{Kind::Tank, 2}}));
}

}  // namespace
