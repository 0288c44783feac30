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
  // Bumps when the selected base gains a level: the row that upgrade changed.
  platform::Transform* upgradeAnimator = nullptr;

  void OnEnable() override;
  void OnDisable() override { shown_ = nullptr; }

  void OpenMenu(const RobotStats& stats, bool hideUpgradeButton);
  // The rows of the words (movement, range, reload) show only when `tower`
  // is false.
  void SetMenuInfo(const RobotStats& stats, std::int32_t level, bool tower);
  void CloseMenu();

  static std::string MovementSpeedText(float movingSpeed);
  static std::string RangeText(float attackRange);

 private:
  void SetReloadRow(RobotStatsCard& card, const RobotStats& stats);

  // What the panel shows, so an upgrade of the base refreshes its rows. The
  // catalogue's assets outlive every scene.
  const RobotStats* shown_ = nullptr;
  std::int32_t shownLevel_ = 1;
  bool shownTower_ = false;
};

}  // namespace game
