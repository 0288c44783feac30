#pragma once

#include <string>
#include <vector>

#include "game/bases/Base.h"
#include "game/bases/BaseButtons.h"
#include "game/flow/BaseButtonsSetup.h"
#include "game/bases/BaseCatalog.h"
#include "game/bases/BaseManager.h"
#include "game/flow/BaseSetup.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/bases/RobotUpgradeManager.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/economy/Player.h"
#include "game/flow/BattleHintsSetup.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuManager.h"
#include "game/presentation/MenuUi.h"
#include "game/waves/RobotSpawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Canvas.h"
#include "support/WorldFixture.h"

namespace bases_testing {

using RobotType = game::RobotKinds::RobotType;

// Three bases built as the game scene builds them, with their controls on
// the main menu's Upgrade page, with a wallet and a player spawner that makes bare soldiers
// (a Robot and its Soldier) of two kinds: Pistol and Sniper.
//
// Base tuning: a level-L upgrade costs 25 + 50 × 1.5^L (100 at level 1,
// 137.5 at 2), a locked base 150; each level above 1 adds half the base
// reload time's worth of speed. A pistol loads a shot in 2 s, a sniper in 4 s.
class BaseFixture : public testing_support::WorldFixture {
 protected:
  BaseFixture() {
    platform::AnalyticsService::ClearSent();
    game::Base::currentSelectedBase = nullptr;
    pistol = Stats(RobotType::Pistol, 2.0f);
    sniper = Stats(RobotType::Sniper, 4.0f);
    RegisterSoldier("Robot_Pistol", pistol);
    RegisterSoldier("Robot_Sniper", sniper);

    catalog.baseStats.startUnlockPrice = 150;
    catalog.baseStats.basePrice = 50.0f;
    catalog.baseStats.reductionFactor = 0.5f;
    catalog.baseStats.upgradePriceMultiply = 1.5f;
    catalog.baseStats.startPrice = 25.0f;
    catalog.soldierSpot = {0.0f, 0.0f, 1.0f};
    catalog.basePrices = {0, 150, 150};
    BuildScene();
    Frames(1);
    menu->currentPage = game::MainMenuManager::PageState::UpgradeMenu;
  }

  static game::RobotStats Stats(RobotType type, float reloadSpeed) {
    game::RobotStats stats;
    stats.type = type;
    game::RobotLevelStats level;
    level.damage = 12;
    level.attackRange = 5.0f;
    level.maxHealth = 100.0f;
    level.movingSpeed = 2.0f;
    stats.levelStats = {level};
    stats.attackSpeed = 1.0f;
    stats.reloadSpeed = reloadSpeed;
    return stats;
  }

  void RegisterSoldier(const std::string& name, const game::RobotStats& stats) {
    scene().RegisterTemplate(name, [this, &stats](platform::GameObject& root) {
      const platform::Scene::BuildScope scope(scene());
      auto& robot = root.AddComponent<game::Robot>();
      robot.isEnemy = false;
      robot.robotStats = &stats;
      robot.damage = static_cast<float>(stats.levelStats.front().damage);
      auto& soldier = root.AddComponent<game::Soldier>();
      soldier.robot = &robot;
      robot.soldier = &soldier;
    });
  }

  void BuildScene() {
    const platform::Scene::BuildScope scope(scene());
    game = &Create("GameManager").AddComponent<game::GameManager>();
    menu = &Create("MainMenu").AddComponent<game::MainMenuManager>();
    player = &Create("Player").AddComponent<game::Player>();
    spawner = &Create("Spawner").AddComponent<game::RobotSpawner>();
    spawner->robotTemplates = {"Robot_Pistol", "Robot_Sniper"};
    spawner->robotStats = {&pistol, &sniper};
    camera = &Create("Camera").AddComponent<platform::Camera>();
    page = &Create("Upgrade Page");
    BuildBases();
  }

  void BuildBases() {
    registry = &game::BaseSetup::Build(scene(), catalog, {&pistol, &sniper});
    controls = &game::BaseButtonsSetup::Build(*page, *camera);
    // The reload rings, as the battle's interface draws them.
    shotDisplays = &Create("Shot Displays");
    shotDisplays->AddComponent<platform::Canvas>();
    game::MenuUi ui{scene()};
    for (game::Base* base : registry->bases) game::BattleHintsSetup::BuildShotDisplay(ui, *shotDisplays, *base);
  }

  // The bases and their managers as a new session finds them: same store,
  // new objects. Soldiers of the old bases are put away.
  void RebuildBases() {
    for (game::Base* old : registry->bases) {
      if (old->currentSoldier) old->currentSoldier->gameObject().SetActive(false);
    }
    scene().DestroyImmediate(registry->gameObject());
    scene().DestroyImmediate(controls->gameObject());
    scene().DestroyImmediate(*shotDisplays);
    {
      const platform::Scene::BuildScope scope(scene());
      BuildBases();
    }
    Frames(1);
  }

  game::Base& base(int id) { return *registry->bases[static_cast<std::size_t>(id)]; }

  // A wave is being played.
  void Play() {
    game->gameOver = false;
    game->currentPageState = game::GameManager::PageState::Play;
  }

  static RobotType TypeOn(const game::Base& b) {
    return b.currentSoldier ? b.currentSoldier->robot->robotStats->type : RobotType::None;
  }

  static bool Sent(const std::string& design) {
    for (const platform::AnalyticsEvent& event : platform::AnalyticsService::Sent()) {
      if (event.kind == platform::AnalyticsEvent::Kind::Design && event.first == design) return true;
    }
    return false;
  }

  game::RobotStats pistol;
  game::RobotStats sniper;
  game::BaseCatalog catalog;
  game::GameManager* game = nullptr;
  game::MainMenuManager* menu = nullptr;
  game::Player* player = nullptr;
  game::RobotSpawner* spawner = nullptr;
  game::BaseManager* registry = nullptr;
  platform::Camera* camera = nullptr;
  platform::GameObject* page = nullptr;
  game::BaseButtons* controls = nullptr;
  platform::GameObject* shotDisplays = nullptr;
};

}  // namespace bases_testing
