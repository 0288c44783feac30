#pragma once

// The target search as it was when a strip was a plain list of units, kept
// so the benchmark can show it beside the search of today on the same
// zombies: every strip in range walked through its units (each unit, then
// its object's flag and position), one pass finding the nearest unit of a
// strip still in z order, a sort and a binary search for one that is not.
// It files the zombies under the strips the index has them in.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "game/combat/BaseUnit.h"
#include "game/combat/SegmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace bench {

class UnitListStrips {
 public:
  UnitListStrips(const game::SegmentManager& index, const std::vector<game::BaseUnit*>& zombies) : index_(&index) {
    for (game::BaseUnit* zombie : zombies) strips_[zombie->CurrentBucket].push_back(zombie);
    for (auto& strip : strips_) strip.second.reserve(zombies.size());
    sortScratch_.reserve(zombies.size());
  }

  game::BaseUnit* FindClosestZombie(platform::Vector3 player, float xRange) {
    return Search(player, xRange, [this](std::vector<game::BaseUnit*>& units, float z) { return OnePass(units, z); });
  }

  // The search before the one pass: every strip in range sorted (checked),
  // then binary-searched.
  game::BaseUnit* SortThenSearch(platform::Vector3 player, float xRange) {
    return Search(player, xRange, [this](std::vector<game::BaseUnit*>& units, float z) {
      Sort(units);
      return game::SegmentManager::BinarySearchClosestZombie(units, z);
    });
  }

 private:
  struct ZKey {
    float z;
    game::BaseUnit* unit;
  };

  static float ZOf(const game::BaseUnit* unit) { return unit->transform().position().z; }

  template <typename Nearest>
  game::BaseUnit* Search(platform::Vector3 player, float xRange, Nearest nearestIn) {
    const std::int32_t lo = index_->CalculateBucketIndex(player.x - xRange);
    const std::int32_t hi = index_->CalculateBucketIndex(player.x + xRange);
    if (lo > hi) return nullptr;
    game::BaseUnit* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto strip = strips_.lower_bound(lo); strip != strips_.end() && strip->first <= hi; ++strip) {
      const std::int32_t nearest = nearestIn(strip->second, player.z);
      if (nearest == -1) continue;
      game::BaseUnit* candidate = strip->second[static_cast<std::size_t>(nearest)];
      if (candidate->preDeath) continue;
      const float distance = std::abs(ZOf(candidate) - player.z);
      if (distance < bestDistance) {
        best = candidate;
        bestDistance = distance;
      }
    }
    return best;
  }

  std::int32_t OnePass(std::vector<game::BaseUnit*>& zombies, float playerZ) {
    const std::size_t filed = zombies.size();
    std::size_t kept = 0;
    std::size_t firstNotBelow = 0;
    bool inOrder = true;
    bool exact = false;
    float previousZ = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < filed; ++i) {
      game::BaseUnit* unit = zombies[i];
      if (!unit->gameObject().activeInHierarchy()) continue;
      const float z = ZOf(unit);
      inOrder = inOrder && !(z < previousZ);
      previousZ = z;
      if (z < playerZ) firstNotBelow = kept + 1;
      exact = exact || z == playerZ;
      if (kept != i) zombies[kept] = unit;
      ++kept;
    }
    zombies.resize(kept);
    if (kept == 0) return -1;
    if (!inOrder || exact) {
      if (!inOrder) Sort(zombies);
      return game::SegmentManager::BinarySearchClosestZombie(zombies, playerZ);
    }
    if (firstNotBelow == 0) return 0;
    if (firstNotBelow >= kept) return static_cast<std::int32_t>(kept - 1);
    const std::size_t low = firstNotBelow;
    const std::size_t high = low - 1;
    return static_cast<std::int32_t>(
        std::abs(ZOf(zombies[low]) - playerZ) < std::abs(ZOf(zombies[high]) - playerZ) ? low : high);
  }

  void Sort(std::vector<game::BaseUnit*>& zombies) {
    std::size_t kept = 0;
    bool inOrder = true;
    float previousZ = -std::numeric_limits<float>::infinity();
    for (game::BaseUnit* unit : zombies) {
      if (!unit->gameObject().activeInHierarchy()) continue;
      const float z = ZOf(unit);
      inOrder = inOrder && !(z < previousZ);
      previousZ = z;
      zombies[kept++] = unit;
    }
    zombies.resize(kept);
    if (inOrder) return;
    sortScratch_.clear();
    for (game::BaseUnit* unit : zombies) sortScratch_.push_back({ZOf(unit), unit});
    std::sort(sortScratch_.begin(), sortScratch_.end(), [](const ZKey& a, const ZKey& b) { return a.z < b.z; });
    for (std::size_t i = 0; i < kept; ++i) zombies[i] = sortScratch_[i].unit;
  }

  const game::SegmentManager* index_;
  std::map<std::int32_t, std::vector<game::BaseUnit*>> strips_;
  std::vector<ZKey> sortScratch_;
};

}  // namespace bench
