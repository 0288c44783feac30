#include "game/combat/SegmentManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/combat/BaseUnit.h"
#include "game/combat/WaveLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

float ZOf(const BaseUnit* unit) { return unit->transform().position().z; }

}  // namespace

void SegmentManager::Awake() {
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
}

void SegmentManager::OnEnable() {
  Listen(WaveLoop::OnWaveEnd, [this] { ClearBuckets(); });
}


void SegmentManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::int32_t SegmentManager::CalculateBucketIndex(float x) const {
  if (!(bucketWidth > 0.0f)) return 0;
  const float strip = std::floor(x / bucketWidth);
  // A float that does not fit an int32 (a unit flung far off, a NaN from a
  // broken transform) must not reach the conversion, which would be undefined.
  if (std::isnan(strip)) return 0;
  constexpr float kLowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  constexpr float kPastHighest = 2147483648.0f;
  if (strip < kLowest) return std::numeric_limits<std::int32_t>::min();
  if (strip >= kPastHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(strip);
}

void SegmentManager::PrepareStrips(float minX, float maxX) {
  const std::int32_t lo = CalculateBucketIndex(minX);
  const std::int32_t hi = CalculateBucketIndex(maxX);
  for (std::int64_t bucket = lo; bucket <= hi; ++bucket) Strip(static_cast<std::int32_t>(bucket));
}

std::vector<BaseUnit*>& SegmentManager::Strip(std::int32_t bucket) {
  const auto [strip, created] = buckets.try_emplace(bucket);
  if (created) strip->second.reserve(stripCapacity_);
  return strip->second;
}

void SegmentManager::AddZombie(BaseUnit& robot) {
  ++filedCount_;
  if (filedCount_ > stripCapacity_) {
    stripCapacity_ = std::max<std::size_t>(16, stripCapacity_ * 2);
    for (auto& strip : buckets) strip.second.reserve(stripCapacity_);
    sortScratch_.reserve(stripCapacity_);
  }
  const std::int32_t bucket = CalculateBucketIndex(robot.transform().position().x);
  Strip(bucket).push_back(&robot);
  robot.CurrentBucket = bucket;
  robot.PreviousPosition = robot.transform().position();
}

void SegmentManager::RemoveZombie(BaseUnit& robot) {
  const auto list = buckets.find(robot.CurrentBucket);
  if (list == buckets.end()) return;
  const auto entry = std::find(list->second.begin(), list->second.end(), &robot);
  if (entry == list->second.end()) return;
  list->second.erase(entry);
  --filedCount_;
}

void SegmentManager::UpdateZombieBucket(BaseUnit& robot) {
  Refile(robot, CalculateBucketIndex(robot.transform().position().x));
}

void SegmentManager::ForceUpdateBucket(BaseUnit& robot, float x) { Refile(robot, CalculateBucketIndex(x)); }

void SegmentManager::Refile(BaseUnit& robot, std::int32_t bucket) {
  if (bucket != robot.CurrentBucket) {
    RemoveZombie(robot);
    Strip(bucket).push_back(&robot);
    ++filedCount_;
    robot.CurrentBucket = bucket;
  }
  robot.PreviousPosition = robot.transform().position();
}

BaseUnit* SegmentManager::FindClosestZombie(platform::Vector3 playerPosition, float xRange) {
  const std::int32_t lo = CalculateBucketIndex(playerPosition.x - xRange);
  const std::int32_t hi = CalculateBucketIndex(playerPosition.x + xRange);
  if (lo > hi) return nullptr;

  BaseUnit* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // Walking the map's own range visits the same strips as counting k from lo
  // to hi, in the same order, without stepping through empty indices.
  for (auto strip = buckets.lower_bound(lo); strip != buckets.end() && strip->first <= hi; ++strip) {
    std::vector<BaseUnit*>& zombies = strip->second;
    const std::int32_t nearest = NearestInStrip(zombies, playerPosition.z);
    if (nearest == -1) continue;
    BaseUnit* candidate = zombies[static_cast<std::size_t>(nearest)];
    if (candidate->preDeath) continue;
    const float distance = std::abs(ZOf(candidate) - playerPosition.z);
    if (distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::vector<BaseUnit*> SegmentManager::FindClosestZombies(platform::Vector3 playerPosition, float xRange) const {
  std::vector<BaseUnit*> found;
  FindClosestZombies(playerPosition, xRange, found);
  return found;
}

void SegmentManager::FindClosestZombies(platform::Vector3 playerPosition, float xRange,
                                        std::vector<BaseUnit*>& found) const {
  found.clear();
  const std::int32_t lo = CalculateBucketIndex(playerPosition.x - xRange);
  const std::int32_t hi = CalculateBucketIndex(playerPosition.x + xRange);
  if (lo > hi) return;
  for (auto strip = buckets.lower_bound(lo); strip != buckets.end() && strip->first <= hi; ++strip) {
    found.insert(found.end(), strip->second.begin(), strip->second.end());
  }
  std::stable_sort(found.begin(), found.end(), [playerPosition](const BaseUnit* a, const BaseUnit* b) {
    return (a->transform().position() - playerPosition).sqrMagnitude() <
           (b->transform().position() - playerPosition).sqrMagnitude();
  });
}

// What sorting the strip and binary-searching it give, in one pass over a
// strip that is still in z order (the usual case): the pass that drops the
// inactive units also finds where playerZ falls. Only a strip out of order,
// or a unit standing exactly at playerZ, takes the sort and the search.
std::int32_t SegmentManager::NearestInStrip(std::vector<BaseUnit*>& zombies, float playerZ) {
  const std::size_t filed = zombies.size();
  std::size_t kept = 0;
  std::size_t firstNotBelow = 0;  // the binary search's `low` at its end
  bool inOrder = true;
  bool exact = false;
  float previousZ = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < filed; ++i) {
    BaseUnit* unit = zombies[i];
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
  filedCount_ -= filed - kept;
  if (kept == 0) return -1;
  if (!inOrder || exact) {
    if (!inOrder) SortZombiesByZPosition(zombies);
    return BinarySearchClosestZombie(zombies, playerZ);
  }
  if (firstNotBelow == 0) return 0;
  if (firstNotBelow >= kept) return static_cast<std::int32_t>(kept - 1);
  const std::size_t low = firstNotBelow;
  const std::size_t high = low - 1;
  const float lowDistance = std::abs(ZOf(zombies[low]) - playerZ);
  const float highDistance = std::abs(ZOf(zombies[high]) - playerZ);
  return static_cast<std::int32_t>(lowDistance < highDistance ? low : high);
}

void SegmentManager::SortZombiesByZPosition(std::vector<BaseUnit*>& zombies) {
  // One pass keeps the active units in their order (the same survivors as
  // erasing the inactive ones from the back) and notes whether they are
  // still in z order: zombies walk in step, so a strip usually is, and then
  // checking is all the sorting it needs.
  std::size_t kept = 0;
  bool inOrder = true;
  float previousZ = -std::numeric_limits<float>::infinity();
  for (BaseUnit* unit : zombies) {
    if (!unit->gameObject().activeInHierarchy()) continue;
    const float z = ZOf(unit);
    inOrder = inOrder && !(z < previousZ);
    previousZ = z;
    zombies[kept++] = unit;
  }
  zombies.resize(kept);
  if (inOrder) return;

  // Sorting on keys read once, not on positions composed at every compare.
  sortScratch_.clear();
  for (BaseUnit* unit : zombies) sortScratch_.push_back({ZOf(unit), unit});
  std::sort(sortScratch_.begin(), sortScratch_.end(),
            [](const ZKey& a, const ZKey& b) { return a.z < b.z; });
  for (std::size_t i = 0; i < kept; ++i) zombies[i] = sortScratch_[i].unit;
}

std::int32_t SegmentManager::BinarySearchClosestZombie(const std::vector<BaseUnit*>& zombies, float playerZ) {
  if (zombies.empty()) return -1;
  const auto count = static_cast<std::int32_t>(zombies.size());
  std::int32_t low = 0;
  std::int32_t high = count - 1;
  while (low <= high) {
    const std::int32_t mid = (low + high) / 2;
    const float z = ZOf(zombies[static_cast<std::size_t>(mid)]);
    if (z < playerZ) {
      low = mid + 1;
    } else if (z > playerZ) {
      high = mid - 1;
    } else {
      return mid;
    }
  }
  if (high < 0) return low;
  if (low >= count) return high;
  const float lowDistance = std::abs(ZOf(zombies[static_cast<std::size_t>(low)]) - playerZ);
  const float highDistance = std::abs(ZOf(zombies[static_cast<std::size_t>(high)]) - playerZ);
  return lowDistance < highDistance ? low : high;
}

void SegmentManager::ClearBuckets() {
  for (auto& strip : buckets) strip.second.clear();
  filedCount_ = 0;
}

}  // namespace game
