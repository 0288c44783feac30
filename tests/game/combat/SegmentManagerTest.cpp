/*
 * Pins down how SegmentManager files units into strips along x and answers nearest-unit searches
 * from them. AddZombie, UpdateZombieBucket and ForceUpdateBucket decide a unit's strip;
 * FindClosestZombie then picks strips by the filed index but compares the units' present world z.
 * That search also sorts the strips and drops inactive units, whereas FindClosestZombies only
 * lists. The fixture uses strips two units wide, and one test checks the search against a plain
 * scan on random fields.
 */
#include "game/combat/SegmentManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/combat/BaseUnit.h"
#include "game/core/WaveLoop.h"
#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace {

using game::BaseUnit;
using game::SegmentManager;
using platform::Vector3;

// An index two units wide per strip, and plain units to file in it.
class SegmentManagerTest : public testing_support::WorldFixture {
 protected:
  // With a width of 2, strip k covers x from 2k up to but not including 2k + 2. The strip numbers
  // expected throughout the tests rest on this width.
  SegmentManagerTest() {
    const platform::Scene::BuildScope scope(scene());
    index = &Create("segments").AddComponent<SegmentManager>();
    index->bucketWidth = 2.0f;
  }

  // Leaves the unit out of the index; Filed is the variant that also adds it. The position is set
  // before the component exists, so filing sees the final place.
  BaseUnit& Unit(Vector3 position) {
    platform::GameObject& object = Create("zombie");
    object.transform().SetPosition(position);
    return object.AddComponent<BaseUnit>();
  }
  BaseUnit& Filed(Vector3 position) {
    BaseUnit& unit = Unit(position);
    index->AddZombie(unit);
    return unit;
  }
  // Returns a copy, which can be compared with a plain vector and does not change when the index
  // is searched or refiled later.
  std::vector<BaseUnit*> Strip(int bucket) {
    const auto& units = index->UnitsIn(bucket);
    return {units.begin(), units.end()};
  }

  SegmentManager* index = nullptr;
};

TEST_F(SegmentManagerTest, BucketIndexIsTheFloorOfXOverTheWidth) {
  struct Case {
    float x;
    int bucket;
  };
  // Rounding goes down, not towards zero: -0.1 / 2 is -0.05 and gives -1. Truncation would put it
  // in strip 0 and make that strip twice as wide as the others.
  for (const Case c : {Case{-0.1f, -1}, Case{0.0f, 0}, Case{3.9f, 1}, Case{4.0f, 2}, Case{-2.0f, -1},
                       Case{-2.1f, -2}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(index->CalculateBucketIndex(c.x), c.bucket);
  }
}

TEST_F(SegmentManagerTest, BucketIndexStaysDefinedForBrokenWidthsAndPositions) {
  // Converting NaN or an out-of-range float to an integer is undefined in C++, so these inputs
  // need explicit answers: 0 for NaN and the nearest int32 limit for huge values. A width of zero
  // or less puts every position in strip 0.
  EXPECT_EQ(index->CalculateBucketIndex(std::nanf("")), 0);
  EXPECT_EQ(index->CalculateBucketIndex(1e30f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(index->CalculateBucketIndex(-1e30f), std::numeric_limits<std::int32_t>::min());
  for (const float width : {0.0f, -1.0f}) {
    index->bucketWidth = width;
    EXPECT_EQ(index->CalculateBucketIndex(-7.5f), 0);
    EXPECT_EQ(index->CalculateBucketIndex(12.0f), 0);
  }
}

TEST_F(SegmentManagerTest, FilingRemembersTheStripAndThePositionAndRefilesOnlyOnAChange) {
  BaseUnit& unit = Filed({1.0f, 0.0f, 30.0f});
  EXPECT_EQ(unit.CurrentBucket, 0);
  EXPECT_EQ(unit.PreviousPosition, Vector3(1.0f, 0.0f, 30.0f));
  EXPECT_EQ(Strip(0), std::vector<BaseUnit*>{&unit});

  // Walked down the lane within the strip: same strip, fresh position.
  unit.transform().SetPosition({1.5f, 0.0f, 20.0f});
  index->UpdateZombieBucket(unit);
  EXPECT_EQ(Strip(0), std::vector<BaseUnit*>{&unit});
  EXPECT_EQ(unit.PreviousPosition, Vector3(1.5f, 0.0f, 20.0f));

  // -0.5 / 2 is -0.25, which floors to -1, so this small step crosses a strip border and the unit
  // must leave strip 0.
  unit.transform().SetPosition({-0.5f, 0.0f, 18.0f});
  index->UpdateZombieBucket(unit);
  EXPECT_TRUE(Strip(0).empty());
  EXPECT_EQ(Strip(-1), std::vector<BaseUnit*>{&unit});
  EXPECT_EQ(unit.CurrentBucket, -1);

  // A jump is filed where it will land, before the unit gets there.
  index->ForceUpdateBucket(unit, 5.0f);
  EXPECT_EQ(unit.CurrentBucket, 2);
  EXPECT_EQ(Strip(2), std::vector<BaseUnit*>{&unit});
  EXPECT_TRUE(Strip(-1).empty());
  // A forced filing changes the strip but not the remembered position, which still holds the place
  // from the last ordinary update.
  EXPECT_EQ(unit.PreviousPosition, Vector3(-0.5f, 0.0f, 18.0f));

  index->RemoveZombie(unit);
  EXPECT_TRUE(Strip(2).empty());
}

TEST_F(SegmentManagerTest, TheEndOfAWaveEmptiesEveryStripAndKeepsTheLists) {
  Filed({1.0f, 0.0f, 5.0f});
  Filed({-3.0f, 0.0f, 5.0f});
  game::WaveLoop::OnWaveEnd.Raise();
  // The units went to strips 0 and -2. Both entries are still there after the wave, only emptied,
  // so the next wave can refill them.
  ASSERT_EQ(index->strips().size(), 2u);
  for (const auto& strip : index->strips()) EXPECT_TRUE(strip.second.units.empty());
}

TEST_F(SegmentManagerTest, TheClosestZombieIsTheNearestInZAmongTheStripsInRange) {
  // Player at x 1 with range 2 covers strips -1..1, that is x from -2 to 4.
  const Vector3 player{1.0f, 0.0f, 0.0f};
  // The z distances are 9, 4 and 6 for the units in range, so the one at 4 wins although another
  // stands closer in x.
  Filed({0.5f, 0.0f, 9.0f});
  BaseUnit& nearest = Filed({3.5f, 0.0f, 4.0f});
  Filed({-1.5f, 0.0f, 6.0f});
  Filed({4.5f, 0.0f, 1.0f});  // nearer still, but in strip 2
  EXPECT_EQ(index->FindClosestZombie(player, 2.0f), &nearest);
  // A range of -2.5 turns the bounds round: the lower one is x 3.5 in strip 1 and the upper one x
  // -1.5 in strip -1, so no strip qualifies.
  EXPECT_EQ(index->FindClosestZombie(player, -2.5f), nullptr) << "the range ends before it starts";
}

TEST_F(SegmentManagerTest, AZombieIsFoundWhereItWasFiledNotWhereItStandsNow) {
  BaseUnit& wanderer = Filed({9.0f, 0.0f, 3.0f});
  // The unit is not refiled after this move, so it stays in strip 4. A search around x 1 covers
  // only strip 0 and misses it, although it stands right there.
  wanderer.transform().SetPosition({1.0f, 0.0f, 3.0f});
  EXPECT_EQ(index->FindClosestZombie({1.0f, 0.0f, 0.0f}, 0.5f), nullptr);
  EXPECT_EQ(index->FindClosestZombie({9.0f, 0.0f, 0.0f}, 0.5f), &wanderer);
}

TEST_F(SegmentManagerTest, ADoomedNearestUnitTakesItsWholeStripOutOfTheChoice) {
  const Vector3 player{1.0f, 0.0f, 0.0f};
  BaseUnit& doomed = Filed({0.5f, 0.0f, 2.0f});
  Filed({1.5f, 0.0f, 3.0f});  // alive, but behind the doomed one in the same strip
  // Each strip offers just its nearest unit, and the doomed check comes after that choice. The
  // living unit at z 3 is therefore not considered until the doomed one is gone.
  doomed.preDeath = true;
  EXPECT_EQ(index->FindClosestZombie(player, 1.0f), nullptr) << "strip 0 alone offers nothing";

  // The wider range reaches x -1 and so strip -1, whose only unit wins at distance 8 because strip
  // 0 still offers nothing.
  BaseUnit& neighbour = Filed({-0.5f, 0.0f, 8.0f});
  EXPECT_EQ(index->FindClosestZombie(player, 2.0f), &neighbour);
}

TEST_F(SegmentManagerTest, EqualDistancesGoToTheLowerStrip) {
  const Vector3 player{0.0f, 0.0f, 10.0f};
  // Both units are 3 away in z, on opposite sides of the player. Between strips the lower index
  // decides, even though the other unit has the smaller z.
  BaseUnit& lower = Filed({-1.0f, 0.0f, 13.0f});
  Filed({1.0f, 0.0f, 7.0f});
  EXPECT_EQ(index->FindClosestZombie(player, 1.5f), &lower);
}

TEST_F(SegmentManagerTest, SearchingSortsTheStripByZAndDropsInactiveUnits) {
  BaseUnit& far = Filed({0.5f, 0.0f, 9.0f});
  BaseUnit& gone = Filed({0.5f, 0.0f, 1.0f});
  BaseUnit& near = Filed({0.5f, 0.0f, 3.0f});
  gone.gameObject().SetActive(false);
  // The search rewrites the strip it looks through: the filing order was 9, 1, 3, the inactive
  // unit at 1 goes, and the rest end up in ascending z.
  EXPECT_EQ(index->FindClosestZombie({0.5f, 0.0f, 0.0f}, 0.5f), &near);
  EXPECT_EQ(Strip(0), (std::vector<BaseUnit*>{&near, &far}));
}

TEST_F(SegmentManagerTest, AUnitUnderAParentIsFoundByItsPlaceInTheSceneAndLeavesWithItsParent) {
  platform::GameObject& parent = Create("group");
  parent.transform().SetPosition({0.0f, 0.0f, 10.0f});
  BaseUnit& child = Filed({0.5f, 0.0f, 12.0f});
  // The child keeps its world z of 12 and gets a local z of 2. Comparing local positions would
  // wrongly prefer it to the root unit at 5.
  child.transform().SetParent(&parent.transform());
  BaseUnit& root = Filed({1.5f, 0.0f, 5.0f});
  const Vector3 player{1.0f, 0.0f, 0.0f};

  EXPECT_EQ(index->FindClosestZombie(player, 0.5f), &root);
  // Moving the parent brings the child to z 1, past the root unit.
  parent.transform().SetPosition({0.0f, 0.0f, -1.0f});
  EXPECT_EQ(index->FindClosestZombie(player, 0.5f), &child);

  // The child's own active flag is untouched here, so the search has to test activity through the
  // whole hierarchy.
  parent.SetActive(false);
  EXPECT_EQ(index->FindClosestZombie(player, 0.5f), &root);
  EXPECT_EQ(Strip(0), std::vector<BaseUnit*>{&root}) << "a unit under an inactive parent leaves its strip";
}

// The search's one-pass shortcut for strips still in z order against the
// rule it stands for, on random fields of every size a level sees and
// beyond: per strip the nearest active unit in z (an equal distance to the
// smaller z), a doomed nearest unit taking its strip out, ties to the lower
// strip. Fields are searched over several rounds with units moved along
// and across the lanes, refiled, removed, parked and woken between them, so
// strips are found in order and out of it, and every strip has lost and
// gained units in the middle of its list since the last search.
TEST_F(SegmentManagerTest, TheClosestZombieFollowsItsRuleOnRandomFieldsOfEverySize) {
  // The fixed seed makes a failing field come back on the next run.
  platform::RandomSource random(99);
  // Works out the answer by a plain scan of the filed strips, without sorting or removing
  // anything, so it leaves the index as the real search will find it.
  const auto expected = [&](Vector3 player, float range) -> BaseUnit* {
    BaseUnit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const int lo = index->CalculateBucketIndex(player.x - range);
    const int hi = index->CalculateBucketIndex(player.x + range);
    for (const auto& [bucket, strip] : index->strips()) {
      if (bucket < lo || bucket > hi) continue;
      BaseUnit* nearest = nullptr;
      for (BaseUnit* unit : strip.units) {
        if (!unit->gameObject().activeInHierarchy()) continue;
        const float z = unit->transform().position().z;
        if (!nearest) {
          nearest = unit;
          continue;
        }
        const float nearestZ = nearest->transform().position().z;
        const float d = std::abs(z - player.z);
        const float nearestD = std::abs(nearestZ - player.z);
        if (d < nearestD || (d == nearestD && z < nearestZ)) nearest = unit;
      }
      // A doomed unit is rejected only after it has won its strip. Skipping it inside the loop
      // would let the next unit through and break the rule being checked.
      if (!nearest || nearest->preDeath) continue;
      const float distance = std::abs(nearest->transform().position().z - player.z);
      // The strict comparison gives ties to the strip visited first, which is the lower one
      // because strips() runs in ascending order.
      if (distance < bestDistance) {
        best = nearest;
        bestDistance = distance;
      }
    }
    return best;
  };
  for (const int count : {1, 2, 5, 20, 100, 400}) {
    SCOPED_TRACE(count);
    // Units from the previous field stay in the scene, so they must be taken out of the index
    // before a new field is filed.
    index->ClearBuckets();
    std::vector<BaseUnit*> units;
    for (int i = 0; i < count; ++i) {
      units.push_back(&Filed({random.Range(-10.0f, 10.0f), 0.0f, random.Range(0.0f, 40.0f)}));
      units.back()->preDeath = random.Range(0, 10) == 0;
    }
    for (int round = 0; round < 4; ++round) {
      for (int search = 0; search < 20; ++search) {
        const Vector3 player{random.Range(-8.0f, 8.0f), 0.0f, random.Range(-5.0f, 45.0f)};
        const float range = random.Range(0.5f, 6.0f);
        // The expected answer has to be taken first, since the real search reorders the strips and
        // drops inactive units.
        const BaseUnit* want = expected(player, range);
        ASSERT_EQ(index->FindClosestZombie(player, range), want) << "round " << round << " search " << search;
      }
      for (BaseUnit* unit : units) {
        const Vector3 at = unit->transform().position();
        switch (random.Range(0, 10)) {
          case 0: unit->gameObject().SetActive(false); break;
          // Moving along z leaves x alone, so no refiling is needed, but the strip may now be out
          // of order and the next search has to cope.
          case 1: unit->transform().SetPosition(at + Vector3{0.0f, 0.0f, -3.0f}); break;
          case 2:
            unit->transform().SetPosition(at + Vector3{random.Range(-3.0f, 3.0f), 0.0f, 0.0f});
            index->UpdateZombieBucket(*unit);
            break;
          // Later rounds can pick a unit that was already removed or dropped, so removing one that
          // is not filed must do no harm.
          case 3: index->RemoveZombie(*unit); break;
          case 4: unit->gameObject().SetActive(true); break;
          case 5: unit->preDeath = !unit->preDeath; break;
          default: break;
        }
      }
    }
  }
}

TEST_F(SegmentManagerTest, BinarySearchFindsTheEntryNearestInZ) {
  struct Case {
    std::vector<float> zs;
    float z;
    int found;
  };
  // Lists must be in ascending z, and the result is an index into them, or -1 for an empty list.
  // For z 4 over 1, 3, 5 the entries 3 and 5 are equally near, so index 1 is returned; 4.2 is
  // nearer to 5 and gives index 2.
  const std::vector<Case> cases = {
      {{1.0f, 3.0f}, 2.0f, 0},  // a tie goes to the smaller z
      {{1.0f, 3.0f}, 0.0f, 0},        {{1.0f, 3.0f}, 5.0f, 1},      {{1.0f, 3.0f}, 3.0f, 1},
      {{1.0f, 3.0f}, 2.9f, 1},        {{1.0f, 3.0f, 5.0f}, 4.0f, 1}, {{1.0f, 3.0f, 5.0f}, 4.2f, 2},
      {{1.0f, 3.0f, 5.0f}, 1.0f, 0},  {{7.0f}, -3.0f, 0},           {{}, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "z " << c.z << " over " << c.zs.size() << " entries");
    std::vector<BaseUnit*> sorted;
    for (const float z : c.zs) sorted.push_back(&Unit({0.0f, 0.0f, z}));
    EXPECT_EQ(SegmentManager::BinarySearchClosestZombie(sorted, c.z), c.found);
  }
}

TEST_F(SegmentManagerTest, ClosestZombiesListsEveryUnitInRangeByStraightDistance) {
  const Vector3 player{0.0f, 0.0f, 0.0f};
  BaseUnit& doomed = Filed({1.0f, 0.0f, 1.0f});
  BaseUnit& asleep = Filed({-1.0f, 0.0f, 3.0f});
  BaseUnit& far = Filed({0.5f, 0.0f, 6.0f});
  Filed({7.0f, 0.0f, 0.0f});  // out of range
  doomed.preDeath = true;
  asleep.gameObject().SetActive(false);
  // The straight distances are about 1.41, 3.16 and 6.02, which fixes the order. Doomed and
  // inactive units are listed as well, unlike in FindClosestZombie, so callers must filter them.
  EXPECT_EQ(index->FindClosestZombies(player, 2.0f), (std::vector<BaseUnit*>{&doomed, &asleep, &far}));
  EXPECT_EQ(Strip(0).size(), 2u) << "listing changes no strip";
}

TEST_F(SegmentManagerTest, ClosestZombiesIntoAKeptListReplaceWhatItHeld) {
  BaseUnit& near = Filed({1.0f, 0.0f, 1.0f});
  BaseUnit& far = Filed({0.5f, 0.0f, 6.0f});
  BaseUnit& elsewhere = Filed({9.0f, 0.0f, 0.0f});
  std::vector<BaseUnit*> found{&elsewhere};
  index->FindClosestZombies({0.0f, 0.0f, 0.0f}, 2.0f, found);
  EXPECT_EQ(found, (std::vector<BaseUnit*>{&near, &far}));
  // With a range of -1 the bounds fall in strips 0 and -1, upside down, so nothing matches and the
  // earlier result has to be cleared.
  index->FindClosestZombies({0.0f, 0.0f, 50.0f}, -1.0f, found);
  EXPECT_TRUE(found.empty()) << "an empty range still empties the list";
}

TEST_F(SegmentManagerTest, PreparedStripsCoverTheGroundAndTakeTheWholeCrowdWithoutGrowing) {
  // -3 / 2 floors to -2 and 4.5 / 2 floors to 2, so both end strips are included even though the
  // ground covers only part of them.
  index->PrepareStrips(-3.0f, 4.5f);
  std::vector<int> strips;
  for (const auto& strip : index->strips()) strips.push_back(strip.first);
  EXPECT_EQ(strips, (std::vector<int>{-2, -1, 0, 1, 2}));

  std::vector<BaseUnit*> crowd;
  // The crowd stands from x -3 to about 4.02, so every one of the five strips holds somebody
  // before the pushing starts.
  for (int i = 0; i < 40; ++i) crowd.push_back(&Filed({-3.0f + 0.18f * static_cast<float>(i), 0.0f, 10.0f}));
  const BaseUnit* const* lists[5];
  // A vector that outgrows its capacity moves its storage. Unchanged data pointers after all 40
  // units have been through strips 0 and 2 therefore show that the room was reserved beforehand.
  for (int k = 0; k < 5; ++k) lists[k] = index->UnitsIn(k - 2).data();
  // Everyone pushed into one strip, then into another.
  for (const float x : {0.5f, 4.0f}) {
    for (BaseUnit* unit : crowd) index->ForceUpdateBucket(*unit, x);
  }
  EXPECT_EQ(Strip(2).size(), crowd.size());
  for (int k = 0; k < 5; ++k) EXPECT_EQ(index->UnitsIn(k - 2).data(), lists[k]) << "strip " << k - 2 << " moved";
}

TEST_F(SegmentManagerTest, ASecondIndexRemovesItselfAndTheFirstStays) {
  platform::GameObject& second = Create("second");
  second.AddComponent<SegmentManager>();
  EXPECT_EQ(SegmentManager::Instance, index);
  EXPECT_TRUE(second.IsDestroyRequested());
  // Checked again after a frame, because tearing down the second index must not clear the Instance
  // that belongs to the first.
  Frames(1);
  EXPECT_EQ(SegmentManager::Instance, index);
}

}  // namespace
