#pragma once

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Behaviour.h"

namespace game {

class Base;

// Sits next to a base's animator; the reload clip's "AddBullet" event
// refreshes the soldier's shots display.
class BaseAnimationHelper : public platform::Behaviour, public platform::AnimationEventReceiver {
 public:
  static constexpr const char* kAddBulletEvent = "AddBullet";

  Base* soldierBase = nullptr;

  void AddBullet();
  void OnAnimationEvent(const platform::AnimationEvent& event) override;
};

}  // namespace game
