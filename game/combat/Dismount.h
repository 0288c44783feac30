#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {
class Rigidbody;
}  // namespace platform

namespace game {

// The breakable version of a model part: rigid bodies that stay put until
// DismountObjects lets physics scatter them. Every later enabling puts the
// pieces back where they first stood, so a pooled unit breaks apart anew.
class Dismount : public platform::Behaviour {
 public:
  // The rigid bodies among the descendants, set by whoever builds the part.
  std::vector<platform::Rigidbody*> otherObjects;
  // Their local positions at the first enabling.
  std::vector<platform::Vector3> startPos;
  // And their local rotations: a piece that tumbled in one life starts the
  // next one upright.
  std::vector<platform::Quaternion> startRot;

  void OnEnable() override;

  void DismountObjects();

 private:
  bool recorded_ = false;
};

}  // namespace game
