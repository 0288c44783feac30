#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class Robot;

// Shrinks dead zombies away a moment after they fall, so the death
// animation is seen first. The wait runs here, not on the zombie, so it is
// one shared object doing the waiting for every corpse.
class ScaleDownEffector : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<ScaleDownEffector> Instance;

  const platform::WaitSeconds waitTime{0.75f};

  void Awake() override;
  void OnDestroy() override;

  // `t` is the dying robot's transform. Nothing for an inactive robot; one
  // that is no longer active (or no longer exists) when the wait ends is
  // left alone.
  void ScaleDown(platform::Transform& t, Robot& robot);

 private:
  platform::Routine WaitAndScaleDown(platform::ObjectHandle object, Robot* robot);
};

}  // namespace game
