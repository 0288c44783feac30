/*
 * Turns each kind of animation into a pool record: finds the world, acquires a record, packs the
 * end value into a Vector4 and notes what the tween touches. The start value is not read here but
 * by the system on the tween's first step. That leaves time to fill in closures and shake settings
 * after the shared Start helpers return, as acquiring a record does not step it.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

Tween Tweens::StartOn(Transform& transform, TweenProperty property, Vector4 end, float duration) {
  GameObject& owner = transform.gameObject();
  TweenSystem& system = TweenSystem::Of(owner.scene().world());
  TweenRecord& record = system.Acquire(property, duration);
  record.transform = &transform;
  // The handle lets OnObjectDestroyed retire the tween before the transform pointer is used again.
  record.owner = owner.handle();
  record.target = &transform;
  record.to = end;
  return system.HandleOf(record);
}

// A bare colour leads to neither a world nor an object, so the owner supplies both. The field's
// own address is the target, so a kill by target must pass that address and not the owner's.
Tween Tweens::StartOnField(Color& field, const GameObject& owner, TweenProperty property, Vector4 end,
                           float duration) {
  TweenSystem& system = TweenSystem::Of(owner.scene().world());
  TweenRecord& record = system.Acquire(property, duration);
  record.color = &field;
  record.owner = owner.handle();
  record.target = &field;
  record.to = end;
  return system.HandleOf(record);
}

// With no object to lead to a world, the current one is used. Owner and target are left unset
// here, so neither an object's destruction nor a kill by target reaches the tween until they are
// given.
Tween Tweens::StartValue(TweenProperty property, Vector4 end, float duration) {
  TweenSystem& system = TweenSystem::Of(World::Current());
  TweenRecord& record = system.Acquire(property, duration);
  record.to = end;
  return system.HandleOf(record);
}

Tween Tweens::Move(Transform& transform, Vector3 end, float duration) {
  return StartOn(transform, TweenProperty::Position, TweenRecord::Pack(end), duration);
}

Tween Tweens::MoveLocal(Transform& transform, Vector3 end, float duration) {
  return StartOn(transform, TweenProperty::LocalPosition, TweenRecord::Pack(end), duration);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
  return StartOn(transform, TweenProperty::LocalScale, TweenRecord::Pack(end), duration);
}

Tween Tweens::Rotate(Transform& transform, Quaternion end, float duration) {
  // The end is written as it stands when the tween finishes, so it is brought to unit length here.
  return StartOn(transform, TweenProperty::Rotation, TweenRecord::Pack(end.normalized()), duration);
}

// The angles become a single orientation first, so whole turns are lost: 370 degrees about an axis
// moves like 10, and 360 does not spin at all.
Tween Tweens::Rotate(Transform& transform, Vector3 endEulerDegrees, float duration) {
  return Rotate(transform, Quaternion::Euler(endEulerDegrees), duration);
}

Tween Tweens::RotateLocal(Transform& transform, Quaternion end, float duration) {
  return StartOn(transform, TweenProperty::LocalRotation, TweenRecord::Pack(end.normalized()), duration);
}

Tween Tweens::ColorTo(Color& field, const GameObject& owner, Color end, float duration) {
  return StartOnField(field, owner, TweenProperty::ColorField, TweenRecord::Pack(end), duration);
}

Tween Tweens::Fade(Color& field, const GameObject& owner, float endAlpha, float duration) {
  // Just the alpha is packed and written back, so other code may change the red, green and blue
  // meanwhile.
  return StartOnField(field, owner, TweenProperty::AlphaField, TweenRecord::Pack(endAlpha), duration);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  const Tween tween = StartValue(TweenProperty::FloatValue, TweenRecord::Pack(end), duration);
  // The handle was made a moment ago and nothing has stepped or killed the tween since, so it
  // still resolves.
  TweenRecord& record = *tween.Record();
  record.getFloat = std::move(getter);
  record.setFloat = std::move(setter);
  return tween;
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
  const Tween tween = StartValue(TweenProperty::Vector3Value, TweenRecord::Pack(end), duration);
  TweenRecord& record = *tween.Record();
  record.getVector3 = std::move(getter);
  record.setVector3 = std::move(setter);
  return tween;
}

// All four channels are mixed, alpha included. An eased value outside 0..1 hands the setter
// colours beyond the two ends.
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  const Tween tween = StartValue(TweenProperty::ColorValue, TweenRecord::Pack(end), duration);
  TweenRecord& record = *tween.Record();
  record.getColor = std::move(getter);
  record.setColor = std::move(setter);
  return tween;
}

Tween Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut, RandomSource* random) {
  // The zero end value is a filler: a shake is driven by its ShakeState and the start position,
  // and does not read it.
  const Tween tween = StartOn(transform, TweenProperty::ShakeLocalPosition, Vector4::zero(), duration);
  ShakeState& shake = tween.Record()->shake;
  shake.strength = strength;
  // At 0 each swing goes straight back along the last direction; at 180 it may go any way, even
  // onward.
  shake.randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  shake.fadeOut = fadeOut;
  shake.random = random;
  // Two segments at least: out to one shake and back to the start.
  shake.segments = std::max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
  return tween;
}

// Directions are unit vectors, so equal strengths keep the offset within a sphere of that radius.
Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut, RandomSource* random) {
  return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut,
                       random);
}

}  // namespace platform
