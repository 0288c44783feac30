#pragma once

#include "game/combat/RobotTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace game {

class RobotCardMenu;

// The camera of the robot menu's 3D preview: it looks at a stage away from
// the field, where the display model of the highlighted kind stands.
class PreviewCamera : public platform::Behaviour {
 public:
  using RobotType = RobotKinds::RobotType;

  // The last one made.
  static inline platform::InstanceSlot<PreviewCamera> Instance;

  platform::Vector3 spawnPosition;
  // The kind on the stage; None before anything was shown.
  RobotType currentSpawned = RobotType::None;

  void Awake() override { Instance = this; }
  // Follows the highlighted card while the menu shows.
  void OnEnable() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void SpawnPreview(RobotType type);
  void SpawnPreview(const RobotCardMenu& card);
};

}  // namespace game
