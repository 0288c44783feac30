#include "game/flow/GameScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "game/bases/BaseBarricada.h"
#include "game/flow/BaseButtonsSetup.h"
#include "game/bases/BaseCatalog.h"
#include "game/bases/RobotMenuManager.h"
#include "game/bases/UpgradeIndicator.h"
#include "game/combat/RobotStats.h"
#include "game/combat/ScreenShake.h"
#include "game/combat/UnitCatalog.h"
#include "game/core/KeptComponent.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/OfflineEarnings.h"
#include "game/economy/Player.h"
#include "game/bases/SaveHelper.h"
#include "game/economy/SaveManager.h"
#include "game/flow/BattleSetup.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/SettingsSetup.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEndScreen.h"
#include "game/flow/LevelWinScreen.h"
#include "game/flow/LossAdvice.h"
#include "game/flow/MainMenuButton.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/MapManager.h"
#include "game/flow/ImageToggleEvent.h"
#include "game/flow/MapDragController.h"
#include "game/flow/MenuSlide.h"
#include "game/presentation/MenuUi.h"
#include "game/presentation/PurchaseFeedback.h"
#include "game/flow/RobotMenuSetup.h"
#include "game/flow/TutorialSetup.h"
#include "game/flow/GiveUpSetup.h"
#include "game/flow/NextLevelManager.h"
#include "game/flow/WorldButton.h"
#include "game/flow/WorldMap.h"
#include "game/flow/WorldMapTile.h"
#include "game/presentation/CoinFlightSetup.h"
#include "game/presentation/UnitModels.h"
#include "game/presentation/LoadingScreen.h"
#include "game/presentation/SoundRecipes.h"
#include "game/presentation/SoundSetup.h"
#include "game/services/AnalyticsSetup.h"
#include "game/services/RewardedSetup.h"
#include "game/waves/NextWaveLabel.h"
#include "game/waves/WaveCounter.h"
#include "game/waves/WaveManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/WebRequestPump.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Vector2;

constexpr float kSlideSeconds = 0.3f;

// The menu slides in and out on two triggers.
std::shared_ptr<const platform::AnimatorController> MenuController() {
  // Built on the first call and shared from then on. It is const, so the animators that use it
  // cannot change it for one another.
  static const auto controller = [] {
    platform::AnimatorController::Definition definition;
    definition.parameters = {{"MoveIn", platform::AnimatorParameterType::Trigger, 0.0f},
                             {"MoveOut", platform::AnimatorParameterType::Trigger, 0.0f}};
    definition.states = {{"MoveIn", {"MoveIn", kSlideSeconds, false, {}}, 1.0f, {}, {}, {}},
                         {"MoveOut", {"MoveOut", kSlideSeconds, false, {}}, 1.0f, {}, {}, {}}};
    // A trigger for the state the menu is already in is used up there, or
    // it would stay set and pull the menu straight back after the next
    // slide the other way.
    definition.transitions = {
        {"", "MoveIn", {{platform::AnimatorConditionMode::If, "MoveIn", 0.0f}}, false, 1.0f, 0.0f, true},
        {"", "MoveOut", {{platform::AnimatorConditionMode::If, "MoveOut", 0.0f}}, false, 1.0f, 0.0f, true}};
    // The menu starts in its slid-in state, so the first page needs no trigger.
    definition.entryState = "MoveIn";
    return platform::AnimatorController::Build(std::move(definition));
  }();
  return controller;
}

// A tab grows while selected.
std::shared_ptr<const platform::AnimatorController> TabController() {
  static const auto controller = [] {
    platform::AnimatorController::Definition definition;
    definition.parameters = {{"Selected", platform::AnimatorParameterType::Bool, 0.0f}};
    definition.states = {{"Normal", {"Normal", 1.0f, true, {}}, 1.0f, {}, {}, {}},
                         {"Selected", {"Selected", 1.0f, true, {}}, 1.0f, {}, {}, {}}};
    // One bool drives both directions: true leaves Normal, false leaves Selected. Unlike the
    // menu's triggers it is not used up by a transition, so setting the same value again changes
    // nothing.
    definition.transitions = {
        {"Normal", "Selected", {{platform::AnimatorConditionMode::If, "Selected", 0.0f}}},
        {"Selected", "Normal", {{platform::AnimatorConditionMode::IfNot, "Selected", 0.0f}}}};
    definition.entryState = "Normal";
    return platform::AnimatorController::Build(std::move(definition));
  }();
  return controller;
}

// A rounded tab with its page's icon above the caption.
MainMenuButton& Tab(MenuUi& ui, GameObject& bar, const std::string& name, std::string_view icon, float x,
                    MainMenuManager::PageState state) {
  const Vector2 size{320, 180};
  platform::Button& button = ui.BareButton(name, bar, {x, 0.5f}, {0, 0}, size, {0.22f, 0.25f, 0.32f});
  GameObject& object = button.gameObject();
  // Both state images are children of the button and cover the same area. MainMenuButton gets a
  // pointer to each of them, and which one shows is not settled here.
  GameObject& active = ui.Object(name + " Active", object);
  auto& activeImage = active.AddComponent<platform::Image>();
  activeImage.color = {0.98f, 0.74f, 0.18f};
  activeImage.sprite = platform::sprites::kRounded;
  GameObject& inactive = ui.Object(name + " Inactive", object);
  auto& inactiveImage = inactive.AddComponent<platform::Image>();
  inactiveImage.color = {0.22f, 0.25f, 0.32f};
  inactiveImage.sprite = platform::sprites::kRounded;
  // Made after the state images so they are drawn over them.
  auto& iconImage = ui.Box(name + " Icon", object, {0.5f, 0.5f}, {0, 30}, {84, 84}).AddComponent<platform::Image>();
  iconImage.sprite = icon;
  // Without this the icon would take the taps in the middle of the tab instead of the button
  // beneath it.
  iconImage.raycastTarget = false;
  platform::Text& caption = ui.Caption(object, {size.x, 64}, name);
  caption.fontSize = 44;
  // With centred pivots the caption spans -80 to -16 and the icon above spans -12 to 72, so the
  // two do not overlap and both stay inside the tab's half height of 90.
  caption.gameObject().GetComponent<platform::RectTransform>()->anchoredPosition = {0, -48};
  auto& tab = object.AddComponent<MainMenuButton>();
  tab.state = state;
  tab.button = &button;
  tab.activeState = &active;
  tab.inactiveState = &inactive;
  // The animator belongs to this tab, while the controller behind it is shared, so tabs hold their
  // Selected value separately.
  tab.anim = &object.AddComponent<platform::Animator>(TabController());
  return tab;
}

// The result page's money step, on a panel of its own under the title: the
// count, after a loss a line of advice, Collect, and under them the part the
// last wave of a map level hides: Double, the wave number and one slot per
// wave of the map level.
LevelEndScreen& BuildLevelEndScreen(MenuUi& ui, GameObject& canvas) {
  constexpr int kMarkers = 15;
  const platform::Color gold{0.98f, 0.80f, 0.20f};
  GameObject& root = ui.Object("LevelEndScreen", canvas);
  auto& screen = root.AddComponent<LevelEndScreen>();
  GameObject& panel = ui.Box("Level End Panel", root, {0.5f, 0.5f}, {0, -155}, {960, 970});
  auto& back = panel.AddComponent<platform::Image>();
  back.color = {0.12f, 0.13f, 0.18f, 0.92f};
  back.sprite = platform::sprites::kRounded;
  back.raycastTarget = false;
  screen.percentageText = &ui.Label("Wave Percentage", root, {0.5f, 0.5f}, {0, 280}, {900, 70}, "", 48);
  screen.amountText = &ui.Label("Level Coins", root, {0.5f, 0.5f}, {0, 175}, {600, 120}, "0", 96);
  screen.amountText->color = gold;
  platform::Text& advice = ui.Label("Loss Advice", root, {0.5f, 0.5f}, {0, 50}, {880, 110}, "", 40);
  advice.color = {1.0f, 0.78f, 0.62f};
  advice.gameObject().SetActive(false);
  ui.scene.CreateObject("Loss Advice Watch").AddComponent<LossAdvice>().text = &advice;
  screen.collectButton =
      &ui.Button("Collect", root, {0.5f, 0.5f}, {0, -110}, {520, 180}, "COLLECT", {0.22f, 0.68f, 0.31f});
  GameObject& collectScreen = ui.Object("Collect Screen", root);
  screen.collectScreen = &collectScreen;
  GameObject& notice = ui.Label("Map Level Notice", root, {0.5f, 0.5f}, {0, -330}, {1000, 160},
                                LevelEndScreen::kMapLevelClearedNotice, 44)
                           .gameObject();
  notice.SetActive(false);
  screen.mapLevelNotice = &notice;
  screen.doubleIncomeButton =
      &RewardedSetup::Button(ui, collectScreen, "Double", {0.5f, 0.5f}, {0, -300}, {520, 150}, "DOUBLE (AD)",
                             "DOUBLE (TOKEN)", {0.45f, 0.30f, 0.75f}, RewardedManager::RewardType::CollectDoubleCoins);
  screen.waveText = &ui.Label("Wave Number", collectScreen, {0.5f, 0.5f}, {0, -430}, {600, 70}, "", 48);
  screen.slotsTop = -505.0f;
  for (int i = 0; i < kMarkers; ++i) {
    GameObject& marker =
        ui.Box("Wave Marker " + std::to_string(i + 1), collectScreen, {0.5f, 0.5f}, {0, screen.slotsTop}, {48, 48});
    auto& counter = marker.AddComponent<WaveCounter>();
    counter.image = &marker.AddComponent<platform::Image>();
    counter.image->raycastTarget = false;
    screen.waveCounter.push_back(&counter);
  }
  return screen;
}

// Over the play button: what it plays. (The looping spawn countdown that
// stood here counted down to nothing, so it is not shown.)
void BuildNextWave(MenuUi& ui, GameObject& page) {
  platform::Text& label = ui.Label("Next Wave", page, {0.5f, 0.0f}, {0, 700}, {900, 80}, "", 48);
  label.gameObject().AddComponent<NextWaveLabel>().text = &label;
}

// The offline-income popup, closed; it opens only when an income waits.
void BuildOfflineEarnings(MenuUi& ui, GameObject& canvas, GameObject& managers) {
  GameObject& popup = ui.Object("OfflineEarningsCanvas", canvas);
  popup.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
  GameObject& panel = ui.Box("Offline Earnings Panel", popup, {0.5f, 0.5f}, {0, 0}, {800, 600});
  panel.AddComponent<platform::Image>().color = {0.16f, 0.18f, 0.24f};
  ui.Label("Offline Earnings Title", panel, {0.5f, 0.5f}, {0, 190}, {700, 90}, "While you were away", 56);
  auto& offline = KeptComponent<OfflineEarnings>(managers);
  offline.earningsText = &ui.Label("Offline Earnings Amount", panel, {0.5f, 0.5f}, {0, 40}, {700, 120}, "$0", 96);
  platform::Button& collect =
      ui.Button("Offline Collect", panel, {0.5f, 0.5f}, {0, -170}, {460, 160}, "COLLECT", {0.22f, 0.68f, 0.31f});
  collect.onClick.AddListener([&offline] { offline.CloseMenu(); });
  offline.earningsCanvas = &popup;
  offline.scaleDownImage = &panel.transform();
  popup.SetActive(false);
}


// Just over the height where the renderer lays shadows, so the field's
// shadows, cast far along the low sun, never darken the map.
constexpr float kMapGroundHeight = 0.03f;
// Canvas units from the top: below the settings button's lower edge (310).
constexpr float kMapHeaderHeight = 340.0f;

// A drawn piece of the world map, with the units' shader and the mesh's own colours.
GameObject& MapPiece(GameObject& parent, const std::string& name, platform::Vector3 position, platform::Mesh mesh) {
  // The position is local to the parent, which lets a tile's markers be given as offsets from the
  // tile and keeps them with it wherever the data puts it.
  GameObject& object = parent.scene().CreateObject(name, &parent.transform());
  object.transform().SetLocalPosition(position);
  // The mesh is moved into shared, read-only storage owned by the filter, so the caller's
  // temporary can go away.
  object.AddComponent<platform::MeshFilter>().sharedMesh = std::make_shared<const platform::Mesh>(std::move(mesh));
  auto& renderer = object.AddComponent<platform::MeshRenderer>();
  renderer.materials.emplace_back(UnitModels::kShader);
  // A white tint leaves the colours built into the mesh as they are.
  renderer.materials.back().SetColor("_Color", platform::Color::white());
  return object;
}

// A flat track from one tile to the next: the order the map levels come in.
void MapPath(GameObject& worldMap, const std::string& name, platform::Vector3 from, platform::Vector3 to) {
  const platform::Vector3 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.z * along.z);
  GameObject& path = MapPiece(worldMap, name, (from + to) * 0.5f + platform::Vector3{0.0f, 0.05f, 0.0f},
                              platform::MeshBuilder::Box({0.9f, 0.1f, length}, {0.80f, 0.72f, 0.52f}));
  path.transform().SetEulerAngles({0.0f, std::atan2(along.x, along.z) * 180.0f / 3.14159265f, 0.0f});
}

// The world map: its ground and one tile per map level where the data puts
// them, each with its three markers; the map camera over it, the drag and
// zoom control, the reset of a new map level and its notice on the map page.
void BuildWorldMap(MenuUi& ui, GameObject& worldMap, platform::Camera& mapCamera, GameObject& mapMenu,
                   MapManager& mapManager, Player& player, const WorldMapCatalog& data) {
  platform::Scene& scene = worldMap.scene();
  const float width = data.xLimits[1] - data.xLimits[0] + 40.0f;
  const float depth = data.zLimits[1] - data.zLimits[0] + 60.0f;
  GameObject& ground = MapPiece(
      worldMap, "Map Ground",
      {(data.xLimits[0] + data.xLimits[1]) / 2.0f, kMapGroundHeight, (data.zLimits[0] + data.zLimits[1]) / 2.0f},
      platform::MeshBuilder::Plane(width, depth, {0.36f, 0.55f, 0.30f}));
  // What a drag of the map grabs: the ground alone, not the tiles on it.
  platform::Layers::Define(MapDragController::kMapLayer, MapDragController::kMapLayerName);
  ground.layer = MapDragController::kMapLayer;
  ground.AddComponent<platform::BoxCollider>().size = {width, 0.01f, depth};
  // The map scrolls under a header that holds the title, the wallet and the
  // settings button, so no tile can sit beneath the button or be tapped
  // through it; tile labels stay below it.
  GameObject& mapHeader = ui.Object("Map Header", mapMenu, {0, 1}, {1, 1});
  auto& headerRect = *mapHeader.GetComponent<platform::RectTransform>();
  headerRect.pivot = {0.5f, 1.0f};
  headerRect.sizeDelta = {0, kMapHeaderHeight};
  mapHeader.AddComponent<platform::Image>().color = {0.20f, 0.33f, 0.19f, 1.0f};
  ui.Label("Map Title", mapMenu, {0.5f, 1.0f}, {0, -220}, {900, 120}, "World map", 72);
  auto& map = worldMap.AddComponent<WorldMap>();
  map.camera = &mapCamera.gameObject();
  for (std::size_t i = 0; i < data.tiles.size(); ++i) {
    const std::string name = "Map Tile " + std::to_string(i + 1);
    GameObject& tileObject = MapPiece(worldMap, name, data.tiles[i],
                                      platform::MeshBuilder::Cylinder(2.2f, 0.4f, 16, {0.72f, 0.66f, 0.52f}));
    auto& tile = tileObject.AddComponent<WorldMapTile>();
    tile.cleared = &MapPiece(tileObject, name + " Cleared", {0.0f, 0.6f, 0.0f},
                             platform::MeshBuilder::Cylinder(1.4f, 0.3f, 12, {0.22f, 0.68f, 0.31f}));
    tile.uncleared = &MapPiece(tileObject, name + " Uncleared", {0.0f, 0.6f, 0.0f},
                               platform::MeshBuilder::Box({1.6f, 0.3f, 1.6f}, {0.35f, 0.36f, 0.40f}));
    tile.current = &MapPiece(tileObject, name + " Current", {0.0f, 1.5f, 0.0f},
                             platform::MeshBuilder::Box({0.8f, 2.4f, 0.8f}, {0.98f, 0.74f, 0.18f}));
    tile.current->SetActive(false);
    tile.cleared->SetActive(false);
    // Tapping the current map level's tile goes to its battle.
    auto& hitBox = tileObject.AddComponent<platform::BoxCollider>();
    hitBox.size = {4.4f, 3.0f, 4.4f};
    hitBox.center = {0.0f, 1.5f, 0.0f};
    tileObject.AddComponent<WorldButton>().SetOnClick([&tile] {
      if (tile.current->activeSelf() && MainMenuManager::Instance) {
        MainMenuManager::Instance->SetPageState(MainMenuManager::PageState::Battle);
      }
    });
    tile.camera = &mapCamera;
    tile.header = &headerRect;
    tile.levelIndex = i;
    tile.label = &ui.Label(name + " Label", mapMenu, {0.0f, 0.0f}, {0, 0}, {480, 160}, "", 36);
    tile.label->gameObject().GetComponent<platform::RectTransform>()->pivot = {0.5f, 0.0f};
    map.mapTiles.push_back(&tile);
    if (i + 1 < data.tiles.size()) MapPath(worldMap, name + " Path", data.tiles[i], data.tiles[i + 1]);
  }
  mapCamera.fieldOfView = data.startZoom;
  mapCamera.transform().SetPosition({data.tiles.front().x, data.cameraHeight,
                                     data.tiles.front().z - WorldMap::kCameraBehindTile});
  auto& drag = worldMap.AddComponent<MapDragController>();
  drag.mapCamera = &mapCamera;
  drag.xLimits[0] = data.xLimits[0];
  drag.xLimits[1] = data.xLimits[1];
  drag.zLimits[0] = data.zLimits[0];
  drag.zLimits[1] = data.zLimits[1];
  drag.minZoom = data.minZoom;
  drag.maxZoom = data.maxZoom;
  drag.zoomSpeed = 4.0f;
  drag.mapLayer = platform::Layers::MaskOf(MapDragController::kMapLayer);
  drag.smoothZoomSpeed = 8.0f;

  GameObject& notice = ui.Box("Level Cleared", mapMenu, {0.5f, 1.0f}, {0, -480}, {860, 300});
  notice.AddComponent<platform::Image>().color = {0.16f, 0.18f, 0.24f, 0.95f};
  notice.AddComponent<ImageToggleEvent>();
  ui.Label("Level Cleared Title", notice, {0.5f, 0.5f}, {0, 60}, {800, 100}, "Map level cleared!", 64);
  auto& nextLevel = scene.CreateObject("NextLevelManager").AddComponent<NextLevelManager>();
  nextLevel.player = &player;
  nextLevel.nextLevelStartMoney = data.nextLevelStartMoney;
  nextLevel.levelClearedNotification = &notice;
  platform::Button& ok =
      ui.Button("Level Cleared OK", notice, {0.5f, 0.5f}, {0, -70}, {300, 110}, "OK", {0.22f, 0.68f, 0.31f});
  ok.onClick.AddListener([&nextLevel] { nextLevel.DisableLevelClearedNotification(); });
  notice.SetActive(false);

  mapManager.worldMapView = &map;
  mapManager.nextLevelManager = &nextLevel;
}

// The barricade's menu on the upgrade page: the wall's health and what the
// next level adds, the level, and the button that buys it at its price.
BaseBarricada& BuildBarricadeMenu(MenuUi& ui, GameObject& page, BaseCatalog& catalog, GameObject& levelEndScreen) {
  GameObject& panel = ui.Box("Barricade Menu", page, {0.5f, 1.0f}, {0, -470}, {900, 260});
  auto& back = panel.AddComponent<platform::Image>();
  back.color = {0.16f, 0.18f, 0.24f, 0.92f};
  back.sprite = platform::sprites::kRounded;
  ui.Label("Barricade Title", panel, {0.5f, 0.5f}, {-200, 80}, {460, 80}, "Barricade", 56);
  // On an object of its own: the page sleeps while another tab shows, and
  // the barricade must still load, save and follow the wallet.
  auto& barricade = ui.scene.CreateObject("BaseBarricada").AddComponent<BaseBarricada>();
  barricade.baseStats = &catalog.barricadeStats;
  barricade.upgradeMenu = &panel;
  barricade.levelEndScreen = &levelEndScreen;
  barricade.levelText = &ui.Label("Barricade Level", panel, {0.5f, 0.5f}, {-200, 10}, {460, 60}, "Level 0", 44);
  barricade.healthText =
      &ui.Label("Barricade Health", panel, {0.5f, 0.5f}, {-260, -70}, {340, 60}, "Health", 44);
  barricade.gainText = &ui.Label("Barricade Gain", panel, {0.5f, 0.5f}, {-20, -70}, {160, 60}, "+0", 44);
  barricade.gainText->color = {0.4f, 0.9f, 0.45f};
  platform::Button& upgrade =
      ui.BareButton("Barricade Upgrade", panel, {0.5f, 0.5f}, {250, 0}, {320, 180}, {0.22f, 0.68f, 0.31f});
  barricade.upgradeButton = &upgrade;
  auto& coin = ui.Box("Barricade Price Coin", upgrade.gameObject(), {0.5f, 0.5f}, {-80, 0}, {64, 64})
                   .AddComponent<platform::Image>();
  coin.sprite = platform::sprites::kCoin;
  coin.color = {0.98f, 0.80f, 0.20f};
  coin.raycastTarget = false;
  barricade.priceText = &ui.Label("Barricade Price", upgrade.gameObject(), {0.5f, 0.5f}, {40, 0}, {180, 180}, "0", 56);
  PurchaseFeedback::Attach(ui, upgrade, {0, -135}, [&barricade] { return barricade.Price(); });
  panel.SetActive(false);
  return barricade;
}

// Beside the play button, the way to the barricade's menu: the upgrade page,
// where it opens. The barricade hides it while a wave is played.
void BuildBarricadeButton(MenuUi& ui, GameObject& battlePage, MainMenuManager& menu, BaseBarricada& barricade) {
  // Level with the play button, its word small enough for the key.
  constexpr platform::Vector2 kSize{240, 140};
  platform::Button& button =
      ui.BareButton("Barricade Button", battlePage, {0.0f, 0.0f}, {150, 510}, kSize, {0.27f, 0.33f, 0.46f});
  ui.Label("Barricade Button Label", button.gameObject(), {0.5f, 0.5f}, {0, 0}, kSize, "Barricade", 38);
  button.onClick.AddListener([&menu] { menu.SetPageState(MainMenuManager::PageState::UpgradeMenu); });
  barricade.openMenuButton = &button.gameObject();
}

// A dot on the upgrade tab while something there is affordable.
void BuildUpgradeIndicator(MenuUi& ui, GameObject& upgradeTab, const GameData& data) {
  // Anchored to the tab's top right corner: the centre is 30 in from both edges and the dot is 28
  // in radius, which leaves it 2 inside the tab.
  GameObject& dot = ui.Box("Upgrade Indicator", upgradeTab, {1.0f, 1.0f}, {-30, -30}, {56, 56});
  auto& image = dot.AddComponent<platform::Image>();
  image.color = {0.9f, 0.2f, 0.2f};
  image.sprite = platform::sprites::kCircle;
  // The dot lies over the tab's corner and would otherwise take taps meant for the tab.
  image.raycastTarget = false;
  dot.SetActive(false);
  // A separate object, because a component on the dot would sleep as soon as the dot was hidden
  // and could not show it again.
  auto& indicator = ui.scene.CreateObject("UpgradeIndicator").AddComponent<UpgradeIndicator>();
  indicator.upgradeIndicator = &dot;
  // Pointers into the unit catalogue, which stays at one address because GameData can be neither
  // copied nor moved.
  for (const RobotStats& stats : data.units().robots()) indicator.robotKinds.push_back(&stats);
}

}  // namespace

void GameScene::Register(platform::World& world, GameData& data) {
  // A front end with a sound device installs its own audio system first;
  // otherwise sounds go to the silent device.
  if (!platform::AudioSystem::Of(world)) {
    world.AddSystem<platform::AudioSystem>(std::make_unique<platform::NullAudioDevice>());
  }
  // Runs once an audio system is certain to exist, so the recipes go to the front end's device or
  // to the silent one alike.
  SoundRecipes::LoadInto(platform::AudioSystem::Of(world)->device());
  // Added up front rather than on first use, so no system is added while the
  // frame is walking them.
  platform::TweenSystem::Of(world);
  platform::AnimatorSystem::Of(world);
  platform::PhysicsSystem::Of(world);
  platform::NavigationSystem::Of(world);
  platform::WebRequestPump::Of(world);
  // The builder keeps a reference to `data` and runs when this scene index is loaded, which can be
  // long after Register has returned.
  world.RegisterScene(kIndex, [&data](platform::Scene& scene) { Build(scene, data); });
}

bool GameScene::Start(platform::World& world, GameData& data, const std::filesystem::path& folder,
                      std::string* error) {
  // Loading comes first, so on failure no system is added, no builder is registered and the
  // current scene stays. `error` then carries the loader's message.
  if (!data.Load(world.scene(), folder, error)) return false;
  Register(world, data);
  // The builder for this index was registered just above; without it the load would have nothing
  // to build the scene with.
  world.LoadScene(kIndex);
  return true;
}

void GameScene::Build(platform::Scene& scene, GameData& data) {
  platform::Scene::BuildScope scope(scene);
  MenuUi ui{scene};

  GameObject& mainCameraObject = scene.CreateObject("Main Camera");
  mainCameraObject.tag = platform::Camera::kMainCameraTag;
  // High behind the bases with a narrow view, so a portrait screen holds
  // the bases and the wall at the bottom and the spawn field at the top,
  // and the far lanes do not shrink away.
  mainCameraObject.transform().SetPosition({0.0f, 30.0f, -20.0f});
  mainCameraObject.transform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  auto& mainCamera = mainCameraObject.AddComponent<platform::Camera>();
  mainCamera.fieldOfView = 40.0f;
  // The wall's hits shake the view.
  mainCameraObject.AddComponent<ScreenShake>();

  GameObject& mapCameraObject = scene.CreateObject("Map Camera");
  mapCameraObject.transform().SetPosition({0.0f, 30.0f, 200.0f});
  mapCameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto& mapCamera = mapCameraObject.AddComponent<platform::Camera>();
  mapCamera.SetRect({1.0f, 0.0f, 1.0f, 1.0f});
  mapCamera.depth = 1.0f;

  // Kept across loads with the managers on it; a later load wires it anew.
  GameObject& managers = GameManager::Instance ? GameManager::Instance->gameObject() : scene.CreateObject("GameManager");
  auto& gameManager = KeptComponent<GameManager>(managers);
  SoundSetup::Build(scene);
  AnalyticsSetup::Build(scene);

  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<platform::Canvas>();
  ui.Panel(canvasObject, {0, 0}, {1, 1});

  // Main menu: three page panels, the tab bar and the play button.
  GameObject& mainMenuCanvas = ui.Object("MainMenuCanvas", canvasObject);
  GameObject& menuRoot = ui.Object("Menu", mainMenuCanvas);
  auto& menu = menuRoot.AddComponent<MainMenuManager>();
  menu.menuParent = &menuRoot.transform();
  menu.anim = &menuRoot.AddComponent<platform::Animator>(MenuController());
  menuRoot.AddComponent<MenuSlide>();
  menu.mainCamera = &mainCamera;
  menu.mapCamera = &mapCamera;

  GameObject& battle = ui.Object("BattleMenu", menuRoot);
  platform::Button& play =
      ui.Button("Play", battle, {0.5f, 0.0f}, {0, 510}, {520, 200}, "PLAY", {0.22f, 0.68f, 0.31f});
  menu.startWaveButton = play.gameObject().GetComponent<platform::RectTransform>();
  play.onClick.AddListener([] {
    if (WaveManager::Instance) WaveManager::Instance->StartWave();
  });
  menu.battleMenu = &battle;

  menu.upgradeMenu = &ui.Object("UpgradeMenu", menuRoot);
  ui.Label("Upgrade Title", *menu.upgradeMenu, {0.5f, 1.0f}, {0, -220}, {900, 120}, "Upgrades", 72);
  menu.upgradeMenu->SetActive(false);
  menu.mapMenu = &ui.Object("MapMenu", menuRoot);
  menu.mapMenu->SetActive(false);

  GameObject& tabBar = ui.Object("Tabs", menuRoot, {0, 0}, {1, 0});
  tabBar.GetComponent<platform::RectTransform>()->sizeDelta = {0, 200};
  tabBar.GetComponent<platform::RectTransform>()->pivot = {0.5f, 0.0f};
  menu.menuButtons = {
      &Tab(ui, tabBar, "Upgrade", platform::sprites::kUpgrade, 0.2f, MainMenuManager::PageState::UpgradeMenu),
      &Tab(ui, tabBar, "Battle", platform::sprites::kBattle, 0.5f, MainMenuManager::PageState::Battle),
      &Tab(ui, tabBar, "Map", platform::sprites::kMap, 0.8f, MainMenuManager::PageState::MapMenu)};

  // The in-play header and the result pages.
  GameObject& progress = ui.Object("ProgressCanvas", canvasObject);
  platform::Text& levelText =
      ui.Label("Level Text", progress, {0.5f, 1.0f}, {0, -120}, {600, 100}, "Level 1", 64);
  GameObject& winCanvas = ui.Object("LevelWinCanvas", canvasObject);
  ui.Label("Win Title", winCanvas, {0.5f, 0.5f}, {0, 400}, {900, 160}, "Wave cleared!", 96);
  GameObject& gameOverCanvas = ui.Object("GameOverCanvas", canvasObject);
  ui.Label("Game Over Title", gameOverCanvas, {0.5f, 0.5f}, {0, 400}, {900, 160}, "The barricade fell", 80);
  LevelEndScreen& levelEnd = BuildLevelEndScreen(ui, canvasObject);
  // Built closed, so neither opens (nor flags a win) before a wave has ended.
  winCanvas.AddComponent<LevelWinScreen>().levelEndScreen = &levelEnd;
  winCanvas.SetActive(false);
  levelEnd.gameObject().SetActive(false);
  GameObject& levelEndScreen = levelEnd.gameObject();
  BaseBarricada& barricade = BuildBarricadeMenu(ui, *menu.upgradeMenu, data.bases(), levelEndScreen);
  BuildBarricadeButton(ui, battle, menu, barricade);
  platform::Button& playAgain =
      ui.Button("Play Again", canvasObject, {1.0f, 1.0f}, {-140, -120}, {200, 120}, "X", {0.7f, 0.2f, 0.2f});

  GameObject& levelCoinsBox = ui.Box("Level Coins Counter", progress, {1.0f, 1.0f}, {-150, -340}, {240, 80});
  auto& levelCoins = levelCoinsBox.AddComponent<platform::Text>();
  levelCoins.SetText("0");
  levelCoins.fontSize = 56;
  levelCoins.color = {0.98f, 0.80f, 0.20f};
  GameObject& levelCoinIcon = ui.Box("Level Coins Icon", levelCoinsBox, {0.0f, 0.5f}, {-20, 0}, {56, 56});
  auto& levelCoinImage = levelCoinIcon.AddComponent<platform::Image>();
  levelCoinImage.color = {0.98f, 0.80f, 0.20f};
  levelCoinImage.sprite = platform::sprites::kCoin;

  BuildNextWave(ui, battle);

  // Money, shown on every page.
  GameObject& moneyBox = ui.Box("Money", canvasObject, {0.0f, 1.0f}, {260, -120}, {300, 100});
  auto& money = moneyBox.AddComponent<platform::Text>();
  money.SetText("0");
  money.fontSize = 64;
  money.color = platform::Color::white();
  GameObject& coinIcon = ui.Box("Money Icon", moneyBox, {0.0f, 0.5f}, {0, 0}, {70, 70});
  auto& coinImage = coinIcon.AddComponent<platform::Image>();
  coinImage.color = {0.98f, 0.80f, 0.20f};
  coinImage.sprite = platform::sprites::kCoin;

  // Trouble the settings store met at start (saved progress unreadable, set
  // aside, or not savable this time), told once where the player looks.
  if (const std::string notice = platform::Settings::Store().Notice(); !notice.empty()) {
    // Above the money row, clear of every page's own controls.
    GameObject& strip = ui.Box("Store Notice", canvasObject, {0.5f, 1.0f}, {0, -36}, {1060, 56});
    auto& backing = strip.AddComponent<platform::Image>();
    backing.color = {0.08f, 0.09f, 0.12f, 0.85f};
    backing.sprite = platform::sprites::kRounded;
    platform::Text& line = ui.Label("Store Notice Text", strip, {0.5f, 0.5f}, {0, 0}, {1040, 56}, notice, 24);
    line.color = {1.0f, 0.78f, 0.35f};
  }

  GameObject& loadingScreen = ui.Object("LoadingScreen", canvasObject);
  loadingScreen.AddComponent<platform::Image>().color = {0.08f, 0.09f, 0.12f};
  GameObject& loadingBar = ui.Box("Loading Bar", loadingScreen, {0.5f, 0.5f}, {0, 0}, {700, 60});
  auto& loadingFill = loadingBar.AddComponent<platform::Image>();
  loadingFill.type = platform::ImageType::Filled;
  loadingScreen.SetActive(false);

  GameObject& playerObject = scene.CreateObject("Player");
  auto& player = playerObject.AddComponent<Player>();
  player.moneyText = &money;
  player.spriteTransform = coinIcon.GetComponent<platform::RectTransform>();
  player.shiftPerCharacter = 18.0f;
  player.loadingScreen = &loadingScreen;
  player.fillLoadingImage = &loadingFill;

  auto& coinsCounter = KeptComponent<CoinsCounter>(managers);
  coinsCounter.collectedText = &levelCoins;
  coinsCounter.coinsText = &money;
  coinsCounter.collectedImage = levelCoinIcon.GetComponent<platform::RectTransform>();
  coinsCounter.moneyImage = coinIcon.GetComponent<platform::RectTransform>();
  BuildOfflineEarnings(ui, canvasObject, managers);
  CoinFlightSetup::Build(scene, canvasObject, coinsCounter);

  ConfigButton& config = SettingsSetup::Build(scene, canvasObject, managers, progress);

  GameObject& worldMap = scene.CreateObject("WorldMap");
  worldMap.SetActive(false);
  auto& mapManager = scene.CreateObject("MapManager").AddComponent<MapManager>();
  mapManager.worldMap = &worldMap;
  BuildWorldMap(ui, worldMap, mapCamera, *menu.mapMenu, mapManager, player, data.worldMap());
  BattleSetup::Build(scene, data, progress, mapManager);
  BaseButtonsSetup::Build(*menu.upgradeMenu, mainCamera);
  BuildUpgradeIndicator(ui, menu.menuButtons.front()->gameObject(), data);

  std::vector<const RobotStats*> robotKinds;
  for (const RobotStats& stats : data.units().robots()) robotKinds.push_back(&stats);
  RobotMenuSetup::Build(ui, canvasObject, robotKinds);
  TutorialSetup::Build(ui, canvasObject, menu, config, data.tutorial());
  RewardedSetup::Build(ui, battle);

  // Over every page, so nothing behind the question answers a press.
  GiveUpSetup::Build(ui, canvasObject, gameManager, playAgain);

  // Last on the canvas, so it covers everything until the load has run.
  GameObject& loadCover = ui.Object("Load Cover", canvasObject);
  auto& coverImage = loadCover.AddComponent<platform::Image>();
  coverImage.color = {0.08f, 0.09f, 0.12f};
  auto& loadIcon = ui.Box("Load Icon", loadCover, {0.5f, 0.5f}, {0, 0}, {120, 120}).AddComponent<platform::Image>();
  loadIcon.color = {0.98f, 0.80f, 0.20f};
  loadIcon.sprite = platform::sprites::kCoin;
  loadIcon.raycastTarget = false;
  auto& cover = loadCover.AddComponent<LoadingScreen>();
  cover.background = &coverImage;
  cover.loadingIcon = &loadIcon;
  GameObject& saving = scene.CreateObject("SaveManager");
  saving.AddComponent<SaveManager>().loadingScreen = &loadCover;
  saving.AddComponent<SaveHelper>();

  gameManager.LevelwinCanvas = &winCanvas;
  gameManager.LevelEndScreen = &levelEndScreen;
  gameManager.MainMenuCanvas = &mainMenuCanvas;
  gameManager.progressCanvas = &progress;
  gameManager.GameOverCanvas = &gameOverCanvas;
  gameManager.playAgainButton = &playAgain.gameObject();
  gameManager.mainMenuManager = &menu;
  gameManager.levelText = &levelText;
  gameManager.configBtn = &config;
  gameManager.coinImages = {&coinIcon};
}

}  // namespace game
