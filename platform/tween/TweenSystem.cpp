/*
 * Moves a world's tweens forward once per frame and writes their values to transforms, colour
 * fields or setters. Acquire takes a record from the free list, and AfterUpdate walks the pool and
 * calls Advance, which has Begin read the start value once the delay is over, applies progress and
 * ends in Finish. Finish, a plain kill and the owner's destruction meet in Retire, which raises
 * the generation so that old handles and callers still on the stack can tell the tween is over.
 * Release returns the record to the free list, but waits while one of its own closures is running.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Frame times carry float rounding; a cycle this close to its end has ended.
constexpr double kTimeTolerance = 1e-6;

Vector3 XYZ(Vector4 v) { return {v.x, v.y, v.z}; }
Color AsColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
Quaternion AsRotation(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

// The end value itself at 1, not a sum that may round past it.
Vector4 Mix(Vector4 from, Vector4 to, float eased) { return eased == 1.0f ? to : from + (to - from) * eased; }

// Slerp is left unclamped so that an eased value outside 0..1 swings past the ends, as it does for
// the other properties.
Quaternion MixRotation(Vector4 from, Vector4 to, float eased) {
  return eased == 1.0f ? AsRotation(to) : Quaternion::SlerpUnclamped(AsRotation(from), AsRotation(to), eased);
}

// The direction opposite to `direction`, turned by up to maxDegrees about a
// random axis across it, so shakes swing back and forth.
Vector3 TurnBack(Vector3 direction, float maxDegrees, RandomSource& random) {
  // The cross product lies across direction but shrinks to nothing when the random vector is
  // nearly parallel to it. World up is tried next; if that fails too, direction is itself vertical
  // and the right axis lies across it.
  Vector3 axis = Vector3::Cross(direction, random.OnUnitSphere());
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up());
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
  return (Quaternion::AngleAxis(random.Range(0.0f, maxDegrees), axis) * -direction).normalized();
}

// Starts the next leg where the last one ended. The last leg heads for zero, which brings the
// shake back to rest. With 10 segments and fadeOut, segment 0 has full strength, segment 5 half,
// segment 8 a fifth, and segment 9 returns to zero.
void NextShakeSegment(ShakeState& shake) {
  ++shake.segment;
  shake.segmentFrom = shake.segmentTo;
  if (shake.segment == shake.segments - 1) {
    shake.segmentTo = Vector3::zero();
    return;
  }
  RandomSource& random = shake.random ? *shake.random : Random::Instance();
  shake.direction =
      shake.segment == 0 ? random.OnUnitSphere() : TurnBack(shake.direction, shake.randomness, random);
  const float done = static_cast<float>(shake.segment) / static_cast<float>(shake.segments);
  const float fade = shake.fadeOut ? 1.0f - done : 1.0f;
  shake.segmentTo = Vector3::Scale(shake.direction, shake.strength) * fade;
}

// Segment -1 makes ApplyShake's loop draw a new leg at once, and that leg takes this zero as its
// starting offset.
void RestartShake(ShakeState& shake) {
  shake.segment = -1;
  shake.segmentTo = Vector3::zero();
}

}  // namespace

TweenSystem::TweenSystem(int tweenCapacity, int sequenceCapacity) { SetCapacity(tweenCapacity, sequenceCapacity); }

TweenSystem& TweenSystem::Of(World& world) {
  if (auto* system = world.GetSystem<TweenSystem>()) return *system;
  return world.AddSystem<TweenSystem>();
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
  sequenceCapacity_ = std::max(sequenceCapacity_, sequences);
  while (tweenCapacity() < tweens) AddRecord();
}

void TweenSystem::AddRecord() {
  TweenRecord& record = records_.emplace_back();
  record.index = static_cast<std::uint32_t>(records_.size() - 1);
  activeFlags_.push_back(0);
  // Room for every record at once, so the push in Release does not allocate in the middle of play.
  free_.reserve(records_.size());
  free_.push_back(record.index);
  ++recordAllocations_;
}

TweenRecord& TweenSystem::Acquire(TweenProperty property, float duration) {
  if (free_.empty()) {
    if (!warnedGrowth_) {
      Log::Warning("Tween capacity of {0} exceeded; the pool grows. Raise TweenSystem::SetCapacity to avoid it",
                   tweenCapacity());
      warnedGrowth_ = true;
    }
    AddRecord();
  }
  TweenRecord& record = records_[free_.back()];
  free_.pop_back();
  record.active = true;
  activeFlags_[record.index] = 1;
  // Serials rise with each start, so a walk that notes nextSerial_ first can tell the tweens
  // started while it runs.
  record.serial = nextSerial_++;
  record.property = property;
  // A negative duration becomes zero, which Advance finishes on the tween's first step.
  record.duration = std::max(duration, 0.0f);
  ++activeCount_;
  return record;
}

// Resolves a handle to its record, or null once that tween is over. A handle made at generation 3
// stops matching when Retire moves the record to 4, even if a new tween already uses it.
TweenRecord* TweenSystem::Live(std::uint32_t index, std::uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  TweenRecord& record = records_[index];
  return record.active && record.generation == generation ? &record : nullptr;
}

int TweenSystem::KillAll(bool complete) {
  // Completion callbacks may start tweens while this walk runs. If nextSerial_ is 7 here, those
  // get 7 and up and are skipped, so a callback that restarts its tween cannot keep the walk
  // going.
  const std::uint64_t bornBefore = nextSerial_;
  int stopped = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!activeFlags_[i]) continue;
    TweenRecord& record = records_[i];
    if (record.serial >= bornBefore) continue;
    Stop(record, complete);
    ++stopped;
  }
  return stopped;
}

int TweenSystem::Kill(const void* target, bool complete) {
  // Null would otherwise match records that have no target set.
  if (!target) return 0;
  const std::uint64_t bornBefore = nextSerial_;
  int stopped = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!activeFlags_[i]) continue;
    TweenRecord& record = records_[i];
    if (record.serial >= bornBefore || record.target != target) continue;
    Stop(record, complete);
    ++stopped;
  }
  return stopped;
}

void TweenSystem::AfterUpdate(float deltaTime) {
  const double scaled = deltaTime;
  const double unscaled = Time::unscaledDeltaTime();
  if (activeCount_ == 0) return;
  const std::uint64_t bornBefore = nextSerial_;
  // Walked by index with the size read anew, because a callback may add records, which invalidates
  // a deque's iterators though not references to its records.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!activeFlags_[i]) continue;
    TweenRecord& record = records_[i];
    if (record.paused || record.serial >= bornBefore) continue;
    Advance(record, record.unscaledTime ? unscaled : scaled);
  }
}

// Called for every object of a scene that goes: the walk ends with the
// last active tween, so an idle pool costs nothing.
void TweenSystem::OnObjectDestroyed(GameObject& object) {
  const ObjectHandle handle = object.handle();
  int left = activeCount_;
  for (std::size_t i = 0; i < records_.size() && left > 0; ++i) {
    if (!activeFlags_[i]) continue;
    --left;
    // Retired rather than finished: no last value is written to an object that is going, and
    // onComplete does not run.
    if (records_[i].owner == handle) Retire(records_[i]);
  }
}

void TweenSystem::Advance(TweenRecord& record, double seconds) {
  // A frame without time moves nothing; even a tween of zero duration waits for the next one that
  // has some.
  if (seconds <= 0.0) return;
  if (record.delayLeft > 0.0) {
    // Time left over from the delay counts toward the tween: with 0.02 s of delay left and a frame
    // of 0.05 s, it starts 0.03 s in.
    record.delayLeft -= seconds;
    if (record.delayLeft > kTimeTolerance) return;
    seconds = std::max(0.0, -record.delayLeft);
    record.delayLeft = 0.0;
  }
  // The getter run by Begin may kill this tween, and the record may then be released already. The
  // generation survives the reset, so comparing it still works.
  const std::uint32_t generation = record.generation;
  if (!record.started) {
    Begin(record);
    if (record.generation != generation) return;
  }
  record.position += seconds;
  // A long frame can cross several cycles: at duration 1 and position 2.5, an endless tween counts
  // two loops and goes on at 0.5. Zero or negative loops mean endless, as no cycle is then the
  // last.
  while (record.position >= record.duration - kTimeTolerance) {
    const bool lastCycle = record.loops > 0 && record.completedLoops + 1 >= record.loops;
    // With no duration the position could not fall below it, and an endless tween would spin here
    // forever, so it finishes at once.
    if (lastCycle || record.duration <= 0.0f) {
      Finish(record);
      return;
    }
    // The tolerance can end a cycle a hair early, which would leave the position slightly
    // negative.
    record.position = std::max(0.0, record.position - record.duration);
    ++record.completedLoops;
    if (record.property == TweenProperty::ShakeLocalPosition) RestartShake(record.shake);
  }
  ApplyProgress(record, static_cast<float>(record.position / record.duration));
}

void TweenSystem::Begin(TweenRecord& record) {
  record.started = true;
  switch (record.property) {
    case TweenProperty::Position: record.from = TweenRecord::Pack(record.transform->position()); break;
    case TweenProperty::LocalPosition:
    case TweenProperty::ShakeLocalPosition:
      // For a shake this is the rest point: offsets are added to it, and ApplyFinal puts it back.
      record.from = TweenRecord::Pack(record.transform->localPosition());
      break;
    case TweenProperty::LocalScale: record.from = TweenRecord::Pack(record.transform->localScale()); break;
    case TweenProperty::Rotation: record.from = TweenRecord::Pack(record.transform->rotation()); break;
    case TweenProperty::LocalRotation: record.from = TweenRecord::Pack(record.transform->localRotation()); break;
    case TweenProperty::ColorField: record.from = TweenRecord::Pack(*record.color); break;
    case TweenProperty::AlphaField: record.from = TweenRecord::Pack(record.color->a); break;
    case TweenProperty::FloatValue:
      CallInto(record, [&record] { record.from = TweenRecord::Pack(record.getFloat()); });
      break;
    case TweenProperty::Vector3Value:
      CallInto(record, [&record] { record.from = TweenRecord::Pack(record.getVector3()); });
      break;
    case TweenProperty::ColorValue:
      CallInto(record, [&record] { record.from = TweenRecord::Pack(record.getColor()); });
      break;
  }
  if (record.property == TweenProperty::ShakeLocalPosition) RestartShake(record.shake);
}

void TweenSystem::ApplyProgress(TweenRecord& record, float cycleProgress) {
  if (record.property == TweenProperty::ShakeLocalPosition) {
    ApplyShake(record, cycleProgress);
    return;
  }
  // Odd yoyo cycles run the ease backward: a quarter into the second cycle, it is evaluated at
  // 0.75.
  const bool backward = record.loopType == LoopType::Yoyo && record.completedLoops % 2 == 1;
  ApplyEased(record, Evaluate(record.ease, backward ? 1.0f - cycleProgress : cycleProgress));
}

void TweenSystem::ApplyFinal(TweenRecord& record) {
  if (record.property == TweenProperty::ShakeLocalPosition) {
    record.transform->SetLocalPosition(XYZ(record.from));
    return;
  }
  // The planned last cycle decides where the tween lands, even when it is completed early: a yoyo
  // of 2 loops ends on its start value. An endless one ends the way its current cycle is heading.
  const int lastCycle = record.loops > 0 ? record.loops - 1 : record.completedLoops;
  const bool backward = record.loopType == LoopType::Yoyo && lastCycle % 2 == 1;
  ApplyEased(record, backward ? 0.0f : 1.0f);
}

void TweenSystem::ApplyEased(TweenRecord& record, float eased) {
  const Vector4 value = Mix(record.from, record.to, eased);
  switch (record.property) {
    case TweenProperty::Position: record.transform->SetPosition(XYZ(value)); break;
    case TweenProperty::LocalPosition: record.transform->SetLocalPosition(XYZ(value)); break;
    case TweenProperty::LocalScale: record.transform->SetLocalScale(XYZ(value)); break;
    case TweenProperty::Rotation: record.transform->SetRotation(MixRotation(record.from, record.to, eased)); break;
    case TweenProperty::LocalRotation:
      record.transform->SetLocalRotation(MixRotation(record.from, record.to, eased));
      break;
    case TweenProperty::ColorField: *record.color = AsColor(value); break;
    // Single numbers travel in x, so alpha is read from there and not from w.
    case TweenProperty::AlphaField: record.color->a = value.x; break;
    case TweenProperty::FloatValue: CallInto(record, [&record, value] { record.setFloat(value.x); }); break;
    case TweenProperty::Vector3Value: CallInto(record, [&record, value] { record.setVector3(XYZ(value)); }); break;
    case TweenProperty::ColorValue: CallInto(record, [&record, value] { record.setColor(AsColor(value)); }); break;
    case TweenProperty::ShakeLocalPosition: break;
  }
}

void TweenSystem::ApplyShake(TweenRecord& record, float cycleProgress) {
  ShakeState& shake = record.shake;
  const float along = cycleProgress * static_cast<float>(shake.segments);
  // With 10 segments, progress 0.37 gives 3.7: segment 3, 0.7 of the way along. The cap covers
  // progress that rounds up to 1. Segments skipped by a long frame are still drawn one by one,
  // since each direction turns from the one before.
  const int segment = std::min(shake.segments - 1, static_cast<int>(along));
  while (shake.segment < segment) NextShakeSegment(shake);
  const Vector3 offset =
      Vector3::LerpUnclamped(shake.segmentFrom, shake.segmentTo, along - static_cast<float>(shake.segment));
  record.transform->SetLocalPosition(XYZ(record.from) + offset);
}

void TweenSystem::Stop(TweenRecord& record, bool complete) {
  if (complete) {
    Finish(record);
  } else {
    Retire(record);
  }
}

void TweenSystem::Finish(TweenRecord& record) {
  const std::uint32_t generation = record.generation;
  // A tween completed during its delay has no start value yet, and a yoyo or a shake may have to
  // end on it.
  if (!record.started) Begin(record);
  if (record.generation == generation) ApplyFinal(record);
  // A setter that killed its own tween cancelled the completion too.
  if (record.generation != generation) return;
  // Moved out first: the callback may start a tween that reuses this record.
  std::function<void()> callback = std::move(record.onComplete);
  // Retired before the callback runs, so inside it the handle is already dead and cannot complete
  // the tween a second time.
  Retire(record);
  if (callback) callback();
}

// Ends the tween at once for handles and walks. If its getter or setter is still running, the
// closures must stay alive, so CallInto releases the record when the outermost call returns.
void TweenSystem::Retire(TweenRecord& record) {
  record.active = false;
  activeFlags_[record.index] = 0;
  ++record.generation;
  --activeCount_;
  if (record.busy == 0) Release(record);
}

// The index is the record's place in the pool, and the generation must keep rising so that handles
// to earlier tweens stay dead; both outlive the reset. The rest goes, including the closures and
// what they captured.
void TweenSystem::Release(TweenRecord& record) {
  const std::uint32_t index = record.index;
  const std::uint32_t generation = record.generation;
  record = TweenRecord{};
  record.index = index;
  record.generation = generation;
  free_.push_back(index);
}

}  // namespace platform
