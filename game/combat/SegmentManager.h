#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "game/combat/StripArena.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace game {

class BaseUnit;

// The lane-strip index behind target search. The field is cut along x (across
// the lanes) into strips of bucketWidth; every zombie is filed under the strip
// it stood in when last filed, so a soldier only looks at the strips its range
// covers instead of scanning every zombie. Zombies refile themselves every
// bucket period, so between two updates a unit may stand in a neighbouring
// strip while still filed under the old one.
class SegmentManager : public platform::Behaviour {
 public:
  // The first one wins; a second copy destroys its own object.
  static inline platform::InstanceSlot<SegmentManager> Instance;

  // One strip: its units in filing order and, at the same places, their
  // objects. A search reads only the objects (active flag and position), one
  // after another from a single list, and looks at a unit itself only for
  // the strip's nearest one, instead of going through every unit first.
  struct Strip {
    explicit Strip(StripArena& arena)
        : units(StripAllocator<BaseUnit*>(arena)), objects(StripAllocator<const platform::GameObject*>(arena)) {}
    StripList<BaseUnit*> units;
    StripList<const platform::GameObject*> objects;
  };

  // World units; about one lane. Must be positive: with 0 or less every x
  // lands in strip 0.
  float bucketWidth = 1.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // floor(x / bucketWidth), clamped to the int32 range.
  std::int32_t CalculateBucketIndex(float x) const;

  // Creates the strips covering [minX, maxX] (the walkable ground), so that
  // zombies pushed sideways by the crowd never file into a new strip.
  void PrepareStrips(float minX, float maxX);

  // Always appends (the registry makes sure a unit is filed once).
  void AddZombie(BaseUnit& robot);
  void RemoveZombie(BaseUnit& robot);
  // Refile by the unit's x, or by the given x for a jump the unit has not
  // made yet; PreviousPosition is taken even when the strip stays.
  void UpdateZombieBucket(BaseUnit& robot);
  void ForceUpdateBucket(BaseUnit& robot, float x);

  // The unit nearest in z among the strips within xRange of the player's x:
  // each strip offers only its own nearest-in-z unit, and a strip whose
  // nearest unit is doomed (preDeath) offers nothing. Sorts the lists it
  // visits and drops their inactive units. Ties go to the lower strip.
  BaseUnit* FindClosestZombie(platform::Vector3 playerPosition, float xRange);
  // Every unit filed in those strips, nearest (straight line) first, with no
  // filter at all.
  std::vector<BaseUnit*> FindClosestZombies(platform::Vector3 playerPosition, float xRange) const;
  // The same into the caller's list (emptied first), which keeps its memory
  // from one search to the next.
  void FindClosestZombies(platform::Vector3 playerPosition, float xRange, std::vector<BaseUnit*>& found) const;
  // Index of the entry nearest playerZ in a z-sorted list; an exact middle
  // goes to the entry with the smaller z. -1 for an empty list.
  static std::int32_t BinarySearchClosestZombie(std::span<BaseUnit* const> zombies, float playerZ);
  void ClearBuckets();

  // Strips are created on first use (or all at once by PrepareStrips) and
  // afterwards only emptied, so the memory of a wave is reused by the next.
  // Read-only: an object must stay at its unit's place, so only filing and
  // searching change a strip.
  const std::map<std::int32_t, Strip>& strips() const { return strips_; }
  // The units filed under a strip, in their stored order; none for a strip
  // never used.
  const StripList<BaseUnit*>& UnitsIn(std::int32_t bucket) const;

 private:
  struct ZKey {
    float z;
    BaseUnit* unit;
    const platform::GameObject* object;
  };

  void Refile(BaseUnit& robot, std::int32_t bucket);
  void File(BaseUnit& robot, std::int32_t bucket);
  // Drops the strip's inactive units and returns the index of the one
  // nearest playerZ, as sorting it by z and BinarySearchClosestZombie would.
  std::int32_t NearestInStrip(Strip& strip, float playerZ);
  // Sorts a strip whose inactive units are already gone by z ascending.
  void SortByZ(Strip& strip);
  // The strip, created with room for every filed unit.
  Strip& StripAt(std::int32_t bucket);

  // Where the strips' lists and the sort's keys live (see StripArena).
  StripArena arena_;
  // Every list can hold every filed unit, so a zombie walking into a crowded
  // strip never makes it grow in the middle of a wave.
  std::map<std::int32_t, Strip> strips_;
  // Kept between searches with the strips' room, so sorting never allocates.
  StripList<ZKey> sortScratch_{StripAllocator<ZKey>(arena_)};
  std::size_t filedCount_ = 0;
  // The room every strip list has; doubled (for all of them) when the filed
  // units outgrow it, which only happens while zombies spawn.
  std::size_t stripCapacity_ = 0;
};

}  // namespace game
