#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

class RandomSource;
class Transform;

// What a tween drives.
enum class TweenProperty : std::uint8_t {
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  ColorField,
  AlphaField,
  FloatValue,
  Vector3Value,
  ColorValue,
  ShakeLocalPosition,
};

// The running state of a shake: one straight segment at a time, drawn when
// the shake enters it, so a shake needs no storage for its path.
struct ShakeState {
  Vector3 strength;
  float randomness = 0.0f;
  int segments = 2;
  bool fadeOut = true;
  int segment = -1;
  Vector3 segmentFrom;
  Vector3 segmentTo;
  Vector3 direction;
  // Null: the engine's shared Random.
  RandomSource* random = nullptr;
};

// One pooled tween. Records are reused: a finished tween's slot is cleared
// and its generation bumped, which turns every handle to it stale.
struct TweenRecord {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  // How many of this record's own getters and setters are running; a killed
  // record goes back to the pool only when none is.
  int busy = 0;
  // Creation order, so a pass over the pool skips tweens born during it.
  std::uint64_t serial = 0;
  bool active = false;
  bool paused = false;
  bool started = false;
  bool unscaledTime = false;
  TweenProperty property = TweenProperty::FloatValue;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  int completedLoops = 0;
  float duration = 0.0f;
  // Frame times add up in double: sixty frames of 1/60 s then reach one
  // second on the sixtieth frame instead of drifting a frame either way.
  double delayLeft = 0.0;
  double position = 0.0;

  Transform* transform = nullptr;
  Color* color = nullptr;
  ObjectHandle owner;
  const void* target = nullptr;

  // Positions, scales, colours and rotations all fit four floats.
  static constexpr Vector4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 Pack(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
  static constexpr Vector4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
  static constexpr Vector4 Pack(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
  Vector4 from;
  Vector4 to;
  ShakeState shake;

  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vector3()> getVector3;
  std::function<void(Vector3)> setVector3;
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
  std::function<void()> onComplete;
};

}  // namespace platform
