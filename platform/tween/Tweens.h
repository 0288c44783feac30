#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

class GameObject;
class RandomSource;
class Transform;
struct Vector4;
enum class TweenProperty : std::uint8_t;

// Starts tweens: each call animates one value from wherever it is when the
// tween starts to the given end value, over `duration` seconds, and returns
// the handle to configure it. Tweens on a transform or a colour field run in
// the world of the object they touch and die with it; value tweens run in
// the current world (see Tween::SetOwner to tie them to an object).
class Tweens {
 public:
  // World position.
  static Tween Move(Transform& transform, Vector3 end, float duration);
  static Tween MoveLocal(Transform& transform, Vector3 end, float duration);
  static Tween Scale(Transform& transform, Vector3 end, float duration);
  // World rotation, along the shorter arc.
  static Tween Rotate(Transform& transform, Quaternion end, float duration);
  static Tween Rotate(Transform& transform, Vector3 endEulerDegrees, float duration);
  static Tween RotateLocal(Transform& transform, Quaternion end, float duration);

  // A colour field of a component of `owner` (an image's tint, a material's
  // colour); the field must live as long as the object does.
  static Tween ColorTo(Color& field, const GameObject& owner, Color end, float duration);
  // Only the field's alpha.
  static Tween Fade(Color& field, const GameObject& owner, float endAlpha, float duration);

  // Any value reachable through a getter and a setter; the getter is read
  // once, when the tween starts.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

  // Shakes the local position and ends back where it started. vibrato is
  // shakes per second; each shake heads back roughly the way the last one
  // came, turned by up to `randomness` degrees (0..180); with fadeOut the
  // shakes shrink toward the end. Each axis stays within its strength. The
  // path comes from `random`, else the engine's seeded Random, so a seed
  // replays it; a shake that is only a look passes a source of its own and
  // leaves the game's sequence alone. `random` must outlive the tween. The
  // ease does not apply, and every loop shakes anew.
  static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true, RandomSource* random = nullptr);
  static Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true, RandomSource* random = nullptr);

 private:
  static Tween StartOn(Transform& transform, TweenProperty property, Vector4 end, float duration);
  static Tween StartOnField(Color& field, const GameObject& owner, TweenProperty property, Vector4 end,
                            float duration);
  static Tween StartValue(TweenProperty property, Vector4 end, float duration);
};

}  // namespace platform
