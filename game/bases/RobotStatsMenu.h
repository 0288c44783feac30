#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class RobotStats;
class RobotStatsCard;

// The stats panel of the robot menu: the highlighted kind's picture, name,
// description, level and upgrade price, and one row per stat.
class RobotStatsMenu : public platform::Behaviour {
 public:
  static inline platform::WorldEvent<> OnMenuOpen;

  std::vector<RobotStatsCard*> robotStatsCards;
  platform::Image* robotImage = nullptr;
  platform::Text* levelText = nullptr;
  platform::Text* nameText = nullptr;
  platform::Text* descriptionText = nullptr;
  platform::Text* upgradePrice = nullptr;
  std::vector<platform::GameObject*> robotUnlockedHint;
  // Bumps when the selected base gains a level.
  platform::Transform* upgradeAnimator = nullptr;

  void OnEnable() override;

  void OpenMenu(const RobotStats& stats, bool hideUpgradeButton);
  // The rows of the words (movement, range, reload) show only when `tower`
  // is false.
  void SetMenuInfo(const RobotStats& stats, std::int32_t level, bool tower);
  void CloseMenu();

  static std::string MovementSpeedText(float movingSpeed);
  static std::string RangeText(float attackRange);
};

}  // namespace game
