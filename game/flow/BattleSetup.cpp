/*
 * Builds the combat side of the scene and ties its parts together. Build first creates the combat
 * managers, pools, spawners and wave display, then the bases and their hints, and last joins
 * battlefield, wave manager and map with pointers to one another before asking the map for a
 * level. The spawners, battlefield and map keep addresses inside GameData, so that data must live
 * as long as they do. The wave manager may come from an earlier load, in which case it is reused
 * and pointed at the new objects.
 */
#include "game/flow/BattleSetup.h"

#include <string>
#include <vector>

#include "game/bases/BaseManager.h"
#include "game/flow/BaseSetup.h"
#include "game/flow/BulletSetup.h"
#include "game/combat/DragManager.h"
#include "game/combat/RobotManager.h"
#include "game/combat/ScaleDownEffector.h"
#include "game/combat/SegmentManager.h"
#include "game/combat/UnitKinds.h"
#include "game/flow/UnitTemplates.h"
#include "game/flow/BattleHintsSetup.h"
#include "game/flow/Battlefield.h"
#include "game/flow/GameData.h"
#include "game/flow/KillRewardsRelay.h"
#include "game/services/AnalyticsReports.h"
#include "game/flow/MapManager.h"
#include "game/presentation/PoolSetup.h"
#include "game/presentation/UnitModels.h"
#include "game/waves/DebugHelper.h"
#include "game/waves/EnemyRobotSpawner.h"
#include "game/waves/RobotSpawner.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgress.h"
#include "game/waves/WaveProgressCounter.h"
#include "game/waves/WaveTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kSoldierPoolSize = 2;

// Both anchors are set to the same point, so the box does not stretch with its parent: `size` is
// its real size and `position` its offset from that point. An anchor of {0.5, 1} with y = -300
// hangs 300 units below the middle of the top edge.
platform::GameObject& UiBox(platform::Scene& scene, const char* name, platform::GameObject& parent,
                            platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size) {
  platform::GameObject& object = scene.CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

// Fills two spawners from the unit catalogue. In each, robotTemplates and robotStats are parallel
// lists: entry i of one belongs to entry i of the other, so both must be pushed together.
void BuildSpawners(platform::Scene& scene, const GameData& data) {
  platform::GameObject& spawners = scene.CreateObject("Spawners");
  auto& soldiers = scene.CreateObject("Soldier Spawner", &spawners.transform()).AddComponent<RobotSpawner>();
  for (const RobotStats& stats : data.units().robots()) {
    soldiers.robotTemplates.push_back(UnitTemplates::TemplateName(stats.type));
    // Stores the address of the catalogue's own entry, so the catalogue must not be rebuilt or
    // resized while the spawner is in use.
    soldiers.robotStats.push_back(&stats);
  }
  soldiers.poolSize = kSoldierPoolSize;
  // The robot menu's preview shows these, away from the field.
  platform::GameObject& displays = scene.CreateObject("Soldier Displays", &spawners.transform());
  for (const RobotStats& stats : data.units().robots()) {
    platform::GameObject& display =
        scene.CreateObject("Display " + std::string(UnitKinds::Name(stats.type)), &displays.transform());
    UnitModels::BuildRobotModel(display, stats.type);
    // Each display starts hidden.
    display.SetActive(false);
    // try_emplace keeps the first display when two catalogue entries share a type; a later one
    // would still exist in the scene but not be in the map.
    soldiers.soldierMeshes.try_emplace(stats.type, &display);
  }

  auto& zombies = scene.CreateObject("Zombie Spawner", &spawners.transform()).AddComponent<EnemyRobotSpawner>();
  for (const RobotStats& stats : data.units().zombies()) {
    // Zombies are named by zombieType, where soldiers use type.
    zombies.robotTemplates.push_back(UnitTemplates::TemplateName(stats.zombieType));
    zombies.robotStats.push_back(&stats);
  }
  // None up front: each level's waves size the pools when it is prepared
  // (EnemyRobotSpawner::SizePoolsFor), and a pool that runs dry grows.
  zombies.poolSize = 0;
}

// Creates the label, bar and timer and hands their text and image to WaveProgress and WaveTimer,
// which are the ones to fill them in. The label gets no text here.
void BuildProgressDisplay(platform::Scene& scene, platform::GameObject& canvas) {
  platform::GameObject& label = UiBox(scene, "Wave Label", canvas, {0.5f, 1.0f}, {0, -230}, {600, 90});
  auto& labelText = label.AddComponent<platform::Text>();
  labelText.fontSize = 52;
  labelText.color = platform::Color::white();

  platform::GameObject& bar = UiBox(scene, "Wave Bar", canvas, {0.5f, 1.0f}, {0, -300}, {760, 36});
  bar.AddComponent<platform::Image>().color = {0.15f, 0.16f, 0.2f};
  // A child of the bar, centred and of the same 760 by 36 size, so a full fill covers the bar
  // exactly. It starts at 0, an empty bar.
  platform::GameObject& fill = UiBox(scene, "Wave Bar Fill", bar, {0.5f, 0.5f}, {0, 0}, {760, 36});
  auto& fillImage = fill.AddComponent<platform::Image>();
  fillImage.color = {0.86f, 0.27f, 0.22f};
  fillImage.type = platform::ImageType::Filled;
  fillImage.SetFillAmount(0.0f);

  auto& progress = canvas.AddComponent<WaveProgress>();
  progress.waveText = &labelText;
  progress.waveProgressImage = &fillImage;

  platform::GameObject& timer = UiBox(scene, "Wave Timer", canvas, {1.0f, 1.0f}, {-150, -230}, {220, 80});
  auto& timerText = timer.AddComponent<platform::Text>();
  timerText.fontSize = 44;
  timerText.color = platform::Color::white();
  timer.AddComponent<WaveTimer>().timerText = &timerText;
}

}  // namespace

// The order matters in places: BaseSetup has to run before BattleHintsSetup, which walks the
// finished registry, and the map's pointers have to be set before SpawnLevel at the end uses them.
void BattleSetup::Build(platform::Scene& scene, GameData& data, platform::GameObject& progressCanvas,
                        MapManager& map) {
  platform::GameObject& combat = scene.CreateObject("Combat");
  combat.AddComponent<RobotManager>();
  auto& segments = combat.AddComponent<SegmentManager>();
  combat.AddComponent<ScaleDownEffector>();
  combat.AddComponent<KillRewardsRelay>();
  AnalyticsReports::Ensure(combat);
  combat.AddComponent<WaveProgressCounter>();
  combat.AddComponent<DragManager>();

  PoolSetup::Build(scene, data.pools());
  BulletSetup::Build(scene);
  BuildSpawners(scene, data);
  BuildProgressDisplay(scene, progressCanvas);

  // Collects pointers, not copies, so the upgrade manager works on the same stats entries as the
  // soldier spawner.
  std::vector<const RobotStats*> robotCards;
  for (const RobotStats& stats : data.units().robots()) robotCards.push_back(&stats);
  BaseManager& bases = BaseSetup::Build(scene, data.bases(), robotCards);
  BattleHintsSetup::Build(scene, progressCanvas, bases);

  auto& battlefield = scene.CreateObject("Battlefield").AddComponent<Battlefield>();
  // These three are read when the field is built. Battlefield checks baseManager and segments for
  // null, so leaving one unset would silently leave the bases unplaced or the strips unprepared.
  battlefield.baseManager = &bases;
  battlefield.segments = &segments;
  battlefield.statsContainer = &data.stats();
  // Kept across loads; a later load wires the kept one to this field.
  WaveManager& waves =
      WaveManager::Instance ? *WaveManager::Instance : scene.CreateObject("WaveManager").AddComponent<WaveManager>();
  // From here on the links are set whether the wave manager is new or kept. A kept one would
  // otherwise still hold the map manager it was given on an earlier load.
  bases.waveManager = &waves;
  waves.waves = data.levels().waves();
  waves.mapManager = &map;
  // The map needs the field to build on, the levels to choose from and the wave manager.
  map.battlefield = &battlefield;
  map.levels = &data.levels();
  map.waveManager = &waves;
  auto& debug = scene.CreateObject("DebugHelper").AddComponent<DebugHelper>();
  debug.waveManager = &waves;
  // The saved position arrives with the load event and may move to another
  // level; until then the first level's field stands.
  map.SpawnLevel();
}

}  // namespace game
