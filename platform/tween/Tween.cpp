/*
 * Passes each call on a handle to the pooled record it names. Every method goes through Record(),
 * which has the system match slot and generation, so on a stale or default handle setters return
 * it unchanged and queries give false or zero. Setters write straight into the record, where the
 * system reads the fields as it advances or finishes the tween.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

TweenRecord* Tween::Record() const { return system_ ? system_->Live(index_, generation_) : nullptr; }

Tween Tween::SetEase(Ease ease) const {
  if (TweenRecord* record = Record()) record->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // Ignored after the start because Advance counts delayLeft down before it moves the tween, so a
  // late delay would freeze it mid-cycle.
  if (TweenRecord* record = Record(); record && !record->started) record->delayLeft = std::max(seconds, 0.0f);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (TweenRecord* record = Record()) {
    // Lowering the count mid-run works: Advance ends the tween at the next cycle end once
    // completedLoops + 1 reaches loops.
    record->loops = loops < 0 ? -1 : std::max(loops, 1);
    record->loopType = type;
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
  return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
  if (TweenRecord* record = Record()) record->unscaledTime = unscaledTime;
  return *this;
}

Tween Tween::SetTarget(const void* target) const {
  if (TweenRecord* record = Record()) record->target = target;
  return *this;
}

Tween Tween::SetOwner(const GameObject& owner) const {
  // Replaces the owner given at the start, so OnObjectDestroyed then watches only the new object.
  if (TweenRecord* record = Record()) record->owner = owner.handle();
  return *this;
}

void Tween::Kill(bool complete) const {
  if (TweenRecord* record = Record()) system_->Stop(*record, complete);
}

void Tween::Pause() const {
  if (TweenRecord* record = Record()) record->paused = true;
}

void Tween::Play() const {
  if (TweenRecord* record = Record()) record->paused = false;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* record = Record();
  return record && !record->paused;
}

float Tween::Elapsed() const {
  const TweenRecord* record = Record();
  return record ? static_cast<float>(record->position) : 0.0f;
}

float Tween::Duration() const {
  const TweenRecord* record = Record();
  return record ? record->duration : 0.0f;
}

}  // namespace platform
