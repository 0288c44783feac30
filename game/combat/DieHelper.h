#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class Dismount;
class Robot;

// Swaps an intact part of a zombie's model for its breakable version when
// the zombie dies by damage, and lets the pieces fall apart. A zombie
// removed at once keeps its part whole, and a part already hidden (a shield
// piece its hits broke off) stays gone.
class DieHelper : public platform::Behaviour {
 public:
  // The first Robot up the hierarchy unless set.
  Robot* robot = nullptr;
  // The intact part.
  platform::Transform* disableObject = nullptr;
  // Its breakable version.
  Dismount* dismountObject = nullptr;
  std::int32_t tag = 0;

  void Awake() override;
  void OnEnable() override;

  void Die();

 private:
  platform::Routine BreakApart();

};

}  // namespace game
