/*
 * Files zombies in strips along x so that a search reads only the strips near a robot instead of
 * every unit. A strip holds two parallel lists, units and their game objects, and File,
 * RemoveZombie, NearestInStrip and SortByZ keep the same index meaning the same zombie in both. A
 * unit's CurrentBucket records where it was filed, and removal relies on it. FindClosestZombie
 * also tidies as it goes, dropping inactive units and sorting strips that are out of z order,
 * while the list-returning searches change nothing. The end of a wave empties the strips.
 */
#include "game/combat/SegmentManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/combat/BaseUnit.h"
#include "game/core/WaveLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace game {

namespace {

float ZOf(const BaseUnit* unit) { return unit->transform().position().z; }

// The same answers as activeInHierarchy() and position().z, without a call
// for a root object, which every pooled unit is: a search reads these for
// every unit of every strip in range.
bool ActiveInScene(const platform::GameObject& object) {
  // A root object is active in the scene exactly when its own flag is set, so the hierarchy is
  // asked only when there is a parent.
  if (!object.activeSelf()) return false;
  const platform::Transform* parent = object.transform().parent();
  return !parent || parent->gameObject().activeInHierarchy();
}

float ZOf(const platform::GameObject& object) {
  const platform::Transform& transform = object.transform();
  // Without a parent, local and world position are the same.
  return transform.parent() ? transform.position().z : transform.localPosition().z;
}

}  // namespace

void SegmentManager::Awake() {
  // A second instance destroys its own object and returns before it can replace the first.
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
  // Written as a negation so that a NaN width is caught along with zero and negative ones;
  // everything then shares strip 0.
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
  // The counter is 64 bits wide because hi can be the largest int32, and stepping a 32-bit counter
  // past it would overflow.
  for (std::int64_t bucket = lo; bucket <= hi; ++bucket) StripAt(static_cast<std::int32_t>(bucket));
}

SegmentManager::Strip& SegmentManager::StripAt(std::int32_t bucket) {
  // Makes the strip on first use. Only a new one needs reserving here, since AddZombie raises the
  // reserve of those already in the map.
  const auto [strip, created] = strips_.try_emplace(bucket, arena_);
  if (created) {
    strip->second.units.reserve(stripCapacity_);
    strip->second.objects.reserve(stripCapacity_);
  }
  return strip->second;
}

const StripList<BaseUnit*>& SegmentManager::UnitsIn(std::int32_t bucket) const {
  // Static, so the reference returned for a missing strip stays valid after the call. The arena is
  // declared before the list that uses it and is therefore destroyed after it.
  static StripArena noMemory;
  static const StripList<BaseUnit*> kNone{StripAllocator<BaseUnit*>(noMemory)};
  const auto strip = strips_.find(bucket);
  return strip == strips_.end() ? kNone : strip->second.units;
}

void SegmentManager::File(BaseUnit& robot, std::int32_t bucket) {
  Strip& strip = StripAt(bucket);
  strip.units.push_back(&robot);
  strip.objects.push_back(&robot.gameObject());
  ++filedCount_;
  // Must match the strip just filled, because RemoveZombie looks nowhere else.
  robot.CurrentBucket = bucket;
}

void SegmentManager::AddZombie(BaseUnit& robot) {
  // Every strip is given room for all filed units, so a crowd gathering in one strip need not make
  // it grow in mid-wave. The reserve starts at 16 and doubles: the 17th filed unit raises it to
  // 32.
  if (filedCount_ + 1 > stripCapacity_) {
    stripCapacity_ = std::max<std::size_t>(16, stripCapacity_ * 2);
    for (auto& strip : strips_) {
      strip.second.units.reserve(stripCapacity_);
      strip.second.objects.reserve(stripCapacity_);
    }
    sortScratch_.reserve(stripCapacity_);
  }
  File(robot, CalculateBucketIndex(robot.transform().position().x));
  robot.PreviousPosition = robot.transform().position();
}

// Does nothing for a unit that is not filed, including one a search has already dropped, so
// filedCount_ goes down only for a real removal.
void SegmentManager::RemoveZombie(BaseUnit& robot) {
  const auto strip = strips_.find(robot.CurrentBucket);
  if (strip == strips_.end()) return;
  auto& units = strip->second.units;
  const auto entry = std::find(units.begin(), units.end(), &robot);
  if (entry == units.end()) return;
  // The object goes first: its index is worked out from `entry`, which the erase on units
  // invalidates.
  strip->second.objects.erase(strip->second.objects.begin() + (entry - units.begin()));
  units.erase(entry);
  --filedCount_;
}

void SegmentManager::UpdateZombieBucket(BaseUnit& robot) {
  Refile(robot, CalculateBucketIndex(robot.transform().position().x));
}

// The strip comes from the given x, but PreviousPosition is still taken from the transform.
void SegmentManager::ForceUpdateBucket(BaseUnit& robot, float x) { Refile(robot, CalculateBucketIndex(x)); }

void SegmentManager::Refile(BaseUnit& robot, std::int32_t bucket) {
  if (bucket != robot.CurrentBucket) {
    // Has to run before File, which overwrites the CurrentBucket this removal looks in.
    RemoveZombie(robot);
    File(robot, bucket);
  }
  robot.PreviousPosition = robot.transform().position();
}

// Range is measured in whole strips and closeness in z only. With a width of 2, x = 3 and a range
// of 2, the span 1 to 5 covers strips 0 to 2, so a zombie at x = 5.9 can still be the answer.
BaseUnit* SegmentManager::FindClosestZombie(platform::Vector3 playerPosition, float xRange) {
  const std::int32_t lo = CalculateBucketIndex(playerPosition.x - xRange);
  const std::int32_t hi = CalculateBucketIndex(playerPosition.x + xRange);
  // Happens when a negative range turns the span around.
  if (lo > hi) return nullptr;

  BaseUnit* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // Walking the map's own range visits the same strips as counting k from lo
  // to hi, in the same order, without stepping through empty indices.
  for (auto strip = strips_.lower_bound(lo); strip != strips_.end() && strip->first <= hi; ++strip) {
    const std::int32_t nearest = NearestInStrip(strip->second, playerPosition.z);
    if (nearest == -1) continue;
    const auto at = static_cast<std::size_t>(nearest);
    BaseUnit* candidate = strip->second.units[at];
    if (candidate->preDeath) continue;
    const float distance = std::abs(ZOf(*strip->second.objects[at]) - playerPosition.z);
    // Strict, so on equal distances the strip with the lower index wins.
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
  // The caller's vector is refilled, not appended to, so it can be reused between searches. Being
  // const, this search prunes nothing: inactive units still filed are returned too.
  found.clear();
  const std::int32_t lo = CalculateBucketIndex(playerPosition.x - xRange);
  const std::int32_t hi = CalculateBucketIndex(playerPosition.x + xRange);
  if (lo > hi) return;
  for (auto strip = strips_.lower_bound(lo); strip != strips_.end() && strip->first <= hi; ++strip) {
    found.insert(found.end(), strip->second.units.begin(), strip->second.units.end());
  }
  // Orders by full distance, unlike FindClosestZombie, which compares z alone. Squared lengths
  // give the same order without a square root, and ties keep strip order.
  std::stable_sort(found.begin(), found.end(), [playerPosition](const BaseUnit* a, const BaseUnit* b) {
    return (a->transform().position() - playerPosition).sqrMagnitude() <
           (b->transform().position() - playerPosition).sqrMagnitude();
  });
}

// What sorting the strip and binary-searching it give, in one pass over a
// strip that is still in z order (the usual case): the pass that drops the
// inactive units also finds where playerZ falls. Only a strip out of order,
// or a unit standing exactly at playerZ, takes the sort and the search.
std::int32_t SegmentManager::NearestInStrip(Strip& strip, float playerZ) {
  auto& units = strip.units;
  auto& objects = strip.objects;
  const std::size_t filed = objects.size();
  std::size_t kept = 0;
  std::size_t firstNotBelow = 0;  // the binary search's `low` at its end
  bool inOrder = true;
  bool exact = false;
  float previousZ = -std::numeric_limits<float>::infinity();
  // Compacts both lists in place: `kept` is the next free slot and never passes i, so no unread
  // entry is overwritten.
  for (std::size_t i = 0; i < filed; ++i) {
    const platform::GameObject* object = objects[i];
    if (!ActiveInScene(*object)) continue;
    const float z = ZOf(*object);
    // Equal neighbours count as in order.
    inOrder = inOrder && !(z < previousZ);
    previousZ = z;
    // Meaningful only if the strip proves to be in order; otherwise the sort and search below
    // replace it.
    if (z < playerZ) firstNotBelow = kept + 1;
    exact = exact || z == playerZ;
    if (kept != i) {
      objects[kept] = object;
      units[kept] = units[i];
    }
    ++kept;
  }
  objects.resize(kept);
  units.resize(kept);
  // Dropped units leave the count here, since a later RemoveZombie will not find them.
  filedCount_ -= filed - kept;
  if (kept == 0) return -1;
  if (!inOrder || exact) {
    if (!inOrder) SortByZ(strip);
    return BinarySearchClosestZombie(units, playerZ);
  }
  // Nobody stands below playerZ, so the first unit is the nearest; the next line is the mirror
  // case.
  if (firstNotBelow == 0) return 0;
  if (firstNotBelow >= kept) return static_cast<std::int32_t>(kept - 1);
  // The nearest is one of the two neighbours of playerZ. For z values 1, 4, 9 and playerZ 5, low
  // is 2 (distance 4) and high is 1 (distance 1), so the result is 1. A tie goes to high, the unit
  // with the smaller z, as in BinarySearchClosestZombie.
  const std::size_t low = firstNotBelow;
  const std::size_t high = low - 1;
  const float lowDistance = std::abs(ZOf(*objects[low]) - playerZ);
  const float highDistance = std::abs(ZOf(*objects[high]) - playerZ);
  return static_cast<std::int32_t>(lowDistance < highDistance ? low : high);
}

void SegmentManager::SortByZ(Strip& strip) {
  // Sorting on keys read once, not on positions composed at every compare.
  sortScratch_.clear();
  for (std::size_t i = 0; i < strip.units.size(); ++i) {
    sortScratch_.push_back({ZOf(*strip.objects[i]), strip.units[i], strip.objects[i]});
  }
  std::sort(sortScratch_.begin(), sortScratch_.end(), [](const ZKey& a, const ZKey& b) { return a.z < b.z; });
  // Both lists are rewritten from the same keys, which keeps them parallel.
  for (std::size_t i = 0; i < sortScratch_.size(); ++i) {
    strip.units[i] = sortScratch_[i].unit;
    strip.objects[i] = sortScratch_[i].object;
  }
}

// Needs the units in ascending z. Returns an index, or -1 for an empty span; an exact hit ends the
// search at once, whichever of several equal units it lands on.
std::int32_t SegmentManager::BinarySearchClosestZombie(std::span<BaseUnit* const> zombies, float playerZ) {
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
  // The bounds have crossed, so high is low - 1 and playerZ lies between them. If either is
  // outside the span, the other is the end unit and the only candidate.
  if (high < 0) return low;
  if (low >= count) return high;
  const float lowDistance = std::abs(ZOf(zombies[static_cast<std::size_t>(low)]) - playerZ);
  const float highDistance = std::abs(ZOf(zombies[static_cast<std::size_t>(high)]) - playerZ);
  return lowDistance < highDistance ? low : high;
}

// Empties the strips but leaves them in the map, so StripAt finds them again later. The units keep
// their old CurrentBucket, which RemoveZombie tolerates because it searches for the unit itself.
void SegmentManager::ClearBuckets() {
  for (auto& strip : strips_) {
    strip.second.units.clear();
    strip.second.objects.clear();
  }
  filedCount_ = 0;
}

}  // namespace game
