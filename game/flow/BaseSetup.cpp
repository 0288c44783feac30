/*
 * Assembles the scene's bases in code. BaseSetup::Build creates one "Bases" object that carries
 * the registry and the managers, then calls BuildBase for each price in the catalogue and pushes
 * the result into the registry. A base's id is therefore its index both in the registry and in the
 * price list. The bases share one animator controller, made on first use by ReloadController, and
 * keep pointers into the catalogue instead of their own stats.
 */
#include "game/flow/BaseSetup.h"

#include <memory>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseAnimationHelper.h"
#include "game/bases/BaseCatalog.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BoosterManager.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/bases/RobotUpgradeManager.h"
#include "game/services/AnalyticsReports.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using platform::GameObject;

constexpr float kReloadClipSeconds = 0.3f;
// Where on the reload clip the shot counts on the soldier's display.
constexpr float kAddBulletBeat = 0.5f;
constexpr const char* kUnitShader = "Unit";
constexpr platform::Vector3 kModelSize{1.2f, 0.8f, 1.2f};
constexpr platform::Color kModelColor{0.35f, 0.4f, 0.48f};

// A short pump of the base on every loaded shot.
std::shared_ptr<const platform::AnimatorController> ReloadController() {
  // A function-local static, so the definition is built on the first call and later bases get the
  // same controller. Per-base changes must not be made through it.
  static const auto controller = [] {
    platform::AnimatorController::Definition definition;
    definition.parameters = {{Base::kReloadTrigger, platform::AnimatorParameterType::Trigger, 0.0f}};
    const platform::AnimationEvent addBullet{kAddBulletBeat, BaseAnimationHelper::kAddBulletEvent, 0.0f, 0, {}};
    definition.states = {{"Idle", {"Idle", 1.0f, true, {}}, 1.0f, {}, {}, {}},
                         {"Reload", {"Reload", kReloadClipSeconds, false, {addBullet}}, 1.0f, {}, {}, {}}};
    // The first transition names no source state and waits for the reload trigger. The second has
    // no condition, so Reload returns to Idle by itself once its clip has run through.
    definition.transitions = {
        {"", "Reload", {{platform::AnimatorConditionMode::If, Base::kReloadTrigger, 0.0f}}, false, 1.0f, 0.0f, true},
        {"Reload", "Idle", {}, true, 1.0f, 0.0f, false}};
    definition.entryState = "Idle";
    return platform::AnimatorController::Build(std::move(definition));
  }();
  return controller;
}

GameObject& Child(platform::Scene& scene, const std::string& name, GameObject& parent,
                  platform::Vector3 localPosition = {}) {
  GameObject& child = scene.CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

Base& BuildBase(platform::Scene& scene, GameObject& parent, BaseCatalog& catalog, std::int32_t id) {
  GameObject& object = Child(scene, "Base " + std::to_string(id), parent);
  // Raised by half its height, 0.8 * 0.5 = 0.4, so a model centred on its own origin spans 0 to
  // 0.8 and stands on the base's origin instead of sinking into the ground.
  GameObject& model = Child(scene, "Model", object, {0.0f, kModelSize.y * 0.5f, 0.0f});
  model.transform().SetLocalScale(kModelSize);
  auto& renderer = model.AddComponent<platform::MeshRenderer>();
  renderer.materials.emplace_back(kUnitShader);
  renderer.materials.back().SetColor("_Color", kModelColor);

  GameObject& spot = Child(scene, "Soldier Spot", object, catalog.soldierSpot);

  // Sits at the model's top, y = 0.8, and starts hidden.
  GameObject& indicator = Child(scene, "Reloading Indicator", object, {0.0f, kModelSize.y, 0.0f});
  indicator.SetActive(false);

  auto& base = object.AddComponent<Base>();
  // Points into the catalogue, which is why the catalogue has to outlive the scene; startUnlocks
  // below does the same.
  base.stats = &catalog.baseStats;
  base.baseId.value = id;
  // The id is used as an index with no range check, so it must lie between 0 and the number of
  // prices minus one; Build's loop guarantees this.
  base.price = catalog.basePrices[static_cast<std::size_t>(id)];
  base.soldierStartPosition = &spot.transform();
  base.reloadingIndicator = &indicator;
  base.animator = &object.AddComponent<platform::Animator>(ReloadController());
  object.AddComponent<BaseAnimationHelper>().soldierBase = &base;
  return base;
}

}  // namespace

BaseManager& BaseSetup::Build(platform::Scene& scene, BaseCatalog& catalog,
                              const std::vector<const RobotStats*>& robots) {
  GameObject& bases = scene.CreateObject("Bases");
  AnalyticsReports::Ensure(bases);
  auto& manager = bases.AddComponent<BaseManager>();
  // Pushing in id order keeps manager.bases[i] the base with id i. With no prices the loop does
  // nothing and the registry stays empty.
  for (std::size_t i = 0; i < catalog.basePrices.size(); ++i) {
    manager.bases.push_back(&BuildBase(scene, bases, catalog, static_cast<std::int32_t>(i)));
  }
  bases.AddComponent<RobotUpgradeManager>().robotStats = robots;
  auto& unlocks = bases.AddComponent<RobotUnlockManager>();
  unlocks.baseManager = &manager;
  unlocks.startUnlocks = &catalog.robotUnlocks;
  bases.AddComponent<BoosterManager>();
  return manager;
}

}  // namespace game
