#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

class BaseStats;
class BaseWall;
class Player;

// The upgradeable owner of the wall: its level sets the wall's full health.
// Between waves, on the upgrade tab, its menu shows the wall's health, what
// the next level adds, the price and the level, and buys the next level.
// The level and the price and health tuning are stored under one key.
class BaseBarricada : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<BaseBarricada> Instance;

  Player* player = nullptr;
  // The barricade's tuning from the bases data file; a saved game brings
  // back the price and health it was saved with.
  BaseStats* baseStats = nullptr;
  std::int32_t currentLevel = 0;
  // The wall of the field standing now; each new field hands its own over.
  BaseWall* baseWall = nullptr;
  platform::Text* priceText = nullptr;
  platform::Text* levelText = nullptr;
  platform::Text* healthText = nullptr;
  platform::Text* gainText = nullptr;
  platform::Button* upgradeButton = nullptr;
  platform::GameObject* upgradeMenu = nullptr;
  // Hidden during waves.
  platform::GameObject* openMenuButton = nullptr;
  // The menu stays shut while this shows.
  platform::GameObject* levelEndScreen = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  std::int32_t Price() const;
  float HealthAt(std::int32_t level) const;

  // Gives `wall` the full health of the current level.
  void SetWall(BaseWall& wall);
  void SetPrice();
  void SetHealth();
  void CheckButton();
  bool CanUpgrade() const;
  void Upgrade();
  bool CanOpenMenu() const;
  void OpenMenu();
  void CloseMenu();
  void Save() const;
  void Load();
  // A new map level starts with the barricade at level 0.
  void ResetBase();

 private:
  platform::Routine OpenMenuAtEndOfFrame();

  // The saved text, kept so saving in play asks the heap for nothing.
  mutable std::string saveText_;
};

}  // namespace game
