#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace platform {

class World;

// Runs a world's tweens, after Update and the routines (frame step 4).
// Tweens live in a pool of reusable records sized up front, so starting and
// finishing tweens in play allocates no records; only the closures a tween
// is given may allocate, once, when it starts. Start tweens through Tweens.
//
// Callbacks may start, kill or complete tweens, and destroy objects: a
// record is reused only once no callback of its own is still running, and a
// pass over the pool skips tweens started during it, so a tween started in a
// callback first moves on the next frame.
class TweenSystem : public WorldSystem {
 public:
  // The sizes common tween libraries start with.
  static constexpr int kDefaultTweenCapacity = 200;
  static constexpr int kDefaultSequenceCapacity = 50;

  explicit TweenSystem(int tweenCapacity = kDefaultTweenCapacity, int sequenceCapacity = kDefaultSequenceCapacity);

  // The world's tween system, added on first use. Adding a system while the
  // world walks its systems is not safe, so the first use should not come
  // from inside another system's hook.
  static TweenSystem& Of(World& world);

  // Reserves records for this many tweens at once; never shrinks. Sequences
  // are not built yet; their capacity is kept for when they are.
  void SetCapacity(int tweens, int sequences);
  int tweenCapacity() const { return static_cast<int>(records_.size()); }
  int sequenceCapacity() const { return sequenceCapacity_; }
  // Every record the pool ever made, the reserved ones included. Steady play
  // leaves it unchanged; running out of records grows the pool and logs a
  // warning, once.
  int recordAllocations() const { return recordAllocations_; }

  // With complete false, values stay where they are and no callback runs.
  // Each returns how many tweens it stopped.
  int KillAll(bool complete = false);
  int Kill(const void* target, bool complete = false);
  int ActiveCount() const { return activeCount_; }

  void AfterUpdate(float deltaTime) override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class Tween;
  friend class Tweens;

  TweenRecord& Acquire(TweenProperty property, float duration);
  Tween HandleOf(const TweenRecord& record) { return Tween(this, record.index, record.generation); }
  TweenRecord* Live(std::uint32_t index, std::uint32_t generation);
  void AddRecord();

  void Advance(TweenRecord& record, double seconds);
  void Begin(TweenRecord& record);
  void ApplyProgress(TweenRecord& record, float cycleProgress);
  void ApplyFinal(TweenRecord& record);
  void ApplyEased(TweenRecord& record, float eased);
  void ApplyShake(TweenRecord& record, float cycleProgress);
  void Stop(TweenRecord& record, bool complete);
  void Finish(TweenRecord& record);
  void Retire(TweenRecord& record);
  void Release(TweenRecord& record);

  // Runs a getter or setter of the record; the record cannot be reused
  // while its own code runs, even if that code kills it.
  template <typename Call>
  void CallInto(TweenRecord& record, Call&& call) {
    ++record.busy;
    call();
    --record.busy;
    if (record.busy == 0 && !record.active) Release(record);
  }

  // A deque, so records never move: a callback running from one stays put
  // while the pool grows under it.
  std::deque<TweenRecord> records_;
  // One byte per record, set while it is active: the per-frame walks read
  // this instead of touching every record of a mostly idle pool.
  std::vector<std::uint8_t> activeFlags_;
  std::vector<std::uint32_t> free_;
  std::uint64_t nextSerial_ = 0;
  int activeCount_ = 0;
  int recordAllocations_ = 0;
  int sequenceCapacity_ = 0;
  bool warnedGrowth_ = false;
};

}  // namespace platform
