#pragma once

#include <cstdint>
#include <vector>

#include "game/combat/RobotLevels.h"
#include "game/combat/RobotTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

class Base;
class RobotStats;

// The catalogue of robot kinds the player can put on bases, and the two ways
// a new robot of a kind is put on a base.
class RobotUpgradeManager : public platform::Behaviour, public RobotLevels {
 public:
  using RobotType = RobotKinds::RobotType;

  // The first manager created; later ones leave it as it is. OnRobotUpgrade
  // is RobotLevels', so robots listen without knowing this class.
  static inline platform::InstanceSlot<RobotUpgradeManager> Instance;
  static inline platform::WorldEvent<> OnRobotBought;
  static inline platform::WorldEvent<> OnRobotUpgraded;

  // In the order of the robot cards.
  std::vector<const RobotStats*> robotStats;

  void Awake() override;
  void OnDestroy() override;

  // Onto the base whose robot menu is open. False when there is none, when
  // it already holds a living robot of the kind, or when no robot could be
  // made (then nothing is assigned).
  bool SpawnRobot(RobotType type);
  // Onto `currentBase`; a kind without a pool falls back to Pistol. A load
  // (`fromLoad`) sends no analytics event.
  bool SpawnRobot(RobotType type, Base* currentBase, bool fromLoad);
  void SelectRobot(const RobotStats& stats);
  // Robot kinds have one level.
  std::int32_t GetRobotsLevel(RobotType) const override { return 1; }
};

}  // namespace game
