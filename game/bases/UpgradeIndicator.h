#pragma once

#include <utility>
#include <vector>

#include "game/combat/RobotTypes.h"
#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}

namespace game {

class Base;
class BaseBarricada;
class BaseManager;
class RobotStats;

// Tells the player that money can be spent: one marker (on the upgrade tab)
// while the barricade, a base or a robot kind some base lacks is affordable,
// and on the upgrade tab each base's own marker where it has something
// affordable.
class UpgradeIndicator : public platform::Behaviour {
 public:
  using RobotType = RobotKinds::RobotType;

  // The wallet's change event drops changes inside its window, so the
  // markers are also checked this often between waves.
  static constexpr float kRecheckSeconds = 0.5f;

  platform::GameObject* upgradeIndicator = nullptr;
  // The live ones when not set.
  BaseBarricada* baseBarricada = nullptr;
  BaseManager* baseManager = nullptr;
  // The kinds a base can buy, in the robot menu's order.
  std::vector<const RobotStats*> robotKinds;
  // Whether the marker showed when the last level started; it shows again
  // when that level ends.
  bool canUpgrade = false;

  void OnEnable() override;
  void Update() override;

  void CheckUpgrade();

 private:
  void InitTypePriceDict();
  bool BuysARobot(BaseManager& registry, const Base& base) const;
  void HideBaseMarkers();

  // Purchase price per kind, in robotKinds' order.
  std::vector<std::pair<RobotType, float>> typePriceDict_;
  float sinceCheck_ = 0.0f;
};

}  // namespace game
