#include "game/flow/UnitTemplates.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/combat/BreakablePart.h"
#include "game/combat/DieHelper.h"
#include "game/combat/Dismount.h"
#include "game/combat/DragIndicator.h"
#include "game/combat/DroneRobot.h"
#include "game/combat/ElectroRobot.h"
#include "game/combat/HeadGunRobot.h"
#include "game/combat/HealthBar.h"
#include "game/combat/Robot.h"
#include "game/combat/ShieldHitEffect.h"
#include "game/combat/Soldier.h"
#include "game/combat/SoldierUI.h"
#include "game/combat/SoliderAnimationHelper.h"
#include "game/combat/UnitCatalog.h"
#include "game/combat/UnitKinds.h"
#include "game/combat/ZombieAnimationHelper.h"
#include "game/presentation/ParticlePool.h"
#include "game/presentation/UnitModels.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::AnimationClip;
using platform::AnimatorConditionMode;
using platform::AnimatorParameterType;
using platform::Color;
using platform::GameObject;
using platform::Vector3;
using ZombieType = RobotKinds::ZombieType;
using RobotType = RobotKinds::RobotType;
using ParticlePoolTag = ParticlePool::ParticlePoolTag;

constexpr const char* kUnitShader = "Unit";
constexpr float kUnitRadius = 0.35f;
constexpr float kUnitHeight = 1.8f;
constexpr float kHealthBarHeight = 2.2f;
constexpr float kHealthBarWidth = 0.9f;
constexpr float kHealthBarThickness = 0.12f;
constexpr float kTurnSpeed = 360.0f;
// Seconds of a blow when a kind has no attack speed.
constexpr float kDefaultAttackSeconds = 1.0f;
constexpr float kShotsLabelHeight = 2.5f;
// Opaque: a see-through colour is drawn dithered, which read as dots.
constexpr Color kRangeColor{0.96f, 0.97f, 1.0f, 1.0f};
// The lanes' outline reaches this far up the field from the soldier.
constexpr float kRangeReach = 26.0f;
constexpr float kRangeLine = 0.1f;

// How much bigger than a man a kind stands; its look is UnitModels', its
// numbers live in the data file.
float SizeOf(ZombieType kind) {
  switch (kind) {
    case ZombieType::Tank: return 1.3f;
    case ZombieType::TankProtected: return 1.35f;
    default: return 1.0f;
  }
}


// A flat sign on the ground under a unit: a child holding the shared unit
// plane stretched to width by depth, in one material of the unit shader in
// the given colour.
GameObject& GroundSign(platform::Scene& scene, GameObject& parent, const char* name, Vector3 position, float width,
                       float depth, Color color) {
  static const std::shared_ptr<const platform::Mesh> plane =
      std::make_shared<const platform::Mesh>(platform::MeshBuilder::Plane(1.0f, 1.0f));
  GameObject& sign = scene.CreateObject(name, &parent.transform());
  sign.transform().SetLocalPosition(position);
  sign.transform().SetLocalScale({width, 1.0f, depth});
  sign.AddComponent<platform::MeshFilter>().sharedMesh = plane;
  auto& renderer = sign.AddComponent<platform::MeshRenderer>();
  renderer.materials.emplace_back(kUnitShader);
  renderer.materials.back().SetColor("_Color", color);
  return sign;
}

// Two lines up the field at ±range and one across at the soldier's feet.
std::shared_ptr<const platform::Mesh> LaneOutline(float range) {
  using platform::MeshBuilder;
  platform::Mesh outline;
  const platform::Mesh edge = MeshBuilder::Plane(kRangeLine, kRangeReach);
  for (const float side : {-range, range}) {
    MeshBuilder::Append(outline, edge, platform::Matrix4x4::Translate({side, 0.0f, kRangeReach * 0.5f}));
  }
  MeshBuilder::Append(outline, MeshBuilder::Plane(2.0f * range + kRangeLine, kRangeLine));
  return std::make_shared<const platform::Mesh>(std::move(outline));
}

ParticlePoolTag SplintersOf(ZombieType kind) {
  switch (kind) {
    case ZombieType::WoodShield: return ParticlePoolTag::WoodShield;
    case ZombieType::HotDog: return ParticlePoolTag::HotDogCar;
    default: return ParticlePoolTag::MetallShield;
  }
}

// A model part that breaks off one piece every few hits (top piece first),
// with splinters of its kind.
void MakeBreakable(const UnitModels::Breakable& part, ParticlePoolTag splinters) {
  auto& effect = part.root->AddComponent<ShieldHitEffect>();
  effect.particlePoolTag = splinters;
  effect.fragments = part.pieces;
  part.root->AddComponent<BreakablePart>().shieldHitEffect = &effect;
}

// Light, so a piece settles quickly where it lands.
constexpr float kLoosePieceMass = 0.2f;

// A part that comes off when the zombie dies by damage: its loose copy's
// piece is a body that stays kinematic until the death lets it fall.
void MakeDismountable(GameObject& figure, const UnitModels::Loose& loose) {
  auto& body = loose.piece->AddComponent<platform::Rigidbody>();
  body.SetMass(kLoosePieceMass);
  body.SetKinematic(true);
  auto& box = loose.piece->AddComponent<platform::BoxCollider>();
  box.center = loose.center;
  box.size = loose.size;
  auto& dismount = loose.copy->AddComponent<Dismount>();
  dismount.otherObjects.push_back(&body);
  auto& helper = figure.AddComponent<DieHelper>();
  helper.disableObject = loose.part;
  helper.dismountObject = &dismount;
}

// A flat slab of the bar, its left edge on the origin so that stretching
// it in x keeps that edge in place as the fill shrinks.
std::shared_ptr<const platform::Mesh> BarSlab() {
  platform::Mesh slab;
  platform::MeshBuilder::Append(slab, platform::MeshBuilder::Box({kHealthBarWidth, kHealthBarThickness, 0.01f}),
                                platform::Matrix4x4::Translate({kHealthBarWidth * 0.5f, 0.0f, 0.0f}));
  return std::make_shared<const platform::Mesh>(std::move(slab));
}

HealthBar& AddHealthBar(platform::Scene& scene, GameObject& root, float height) {
  static const std::shared_ptr<const platform::Mesh> slab = BarSlab();
  GameObject& holder = scene.CreateObject("HealthBar", &root.transform());
  holder.transform().SetLocalPosition({0.0f, height, 0.0f});
  auto& bar = holder.AddComponent<HealthBar>();
  GameObject& bars = scene.CreateObject("Bars", &holder.transform());
  bar.healthBar = &bars;
  // The holder turns with the camera, so local -z is towards it: each layer
  // sits a little nearer than the one it covers.
  const auto layer = [&](const char* name, Color color, float nearer) -> GameObject& {
    GameObject& object = scene.CreateObject(name, &bars.transform());
    object.transform().SetLocalPosition({-kHealthBarWidth * 0.5f, 0.0f, -nearer});
    object.AddComponent<platform::MeshFilter>().sharedMesh = slab;
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.materials.emplace_back(kUnitShader);
    renderer.materials.back().SetColor("_Color", color);
    renderer.castShadows = false;
    return object;
  };
  const auto fill = [&](const char* name, Color color, float nearer) {
    auto& image = layer(name, color, nearer).AddComponent<platform::Image>();
    image.type = platform::ImageType::Filled;
    image.color = color;
    image.raycastTarget = false;
    return &image;
  };
  layer("Back", {0.1f, 0.1f, 0.1f}, 0.0f);
  bar.smoothHealthBarImage = fill("Trail", {1.0f, 0.85f, 0.3f}, 0.02f);
  bar.healthBarImage = fill("Fill", {0.85f, 0.15f, 0.1f}, 0.04f);
  // Full health hides the bars until the first hit.
  bars.SetActive(false);
  return bar;
}

// What both sides share: the agent, the collider, the health bar and the
// animated model with its body. Returns the model.
GameObject& AddUnitBody(platform::Scene& scene, GameObject& root, Robot& robot, float size) {
  root.layer = platform::Layers::Units;
  auto& agent = root.AddComponent<platform::NavMeshAgent>();
  agent.SetRadius(kUnitRadius * size);
  agent.SetHeight(kUnitHeight * size);
  agent.SetAngularSpeed(kTurnSpeed);
  // The horde walks the lanes; a player robot needs real paths round the
  // wall back to its base.
  agent.SetWalk(robot.isEnemy ? platform::NavWalk::Lanes : platform::NavWalk::Crowd);
  robot.agent = &agent;

  auto& collider = root.AddComponent<platform::CapsuleCollider>();
  collider.radius = kUnitRadius * size;
  collider.height = kUnitHeight * size;
  collider.center = {0.0f, kUnitHeight * size * 0.5f, 0.0f};
  // Rays find units; bodies (coins, splinters) pass through them.
  collider.isTrigger = true;

  robot.healthBar = &AddHealthBar(scene, root, kHealthBarHeight * size);

  GameObject& model = scene.CreateObject("Model", &root.transform());
  model.transform().SetLocalScale({size, size, size});
  return model;
}

float AttackSecondsOf(const RobotStats* stats) {
  return stats && stats->attackSpeed > 0.0f ? stats->attackSpeed : kDefaultAttackSeconds;
}

// The stats of a template's kind, or nullptr (logged) when the catalog has
// not been loaded: a kind without its base level cannot be set up.
const RobotStats* Loaded(const RobotStats* stats, const std::string& templateName) {
  if (stats && !stats->levelStats.empty()) return stats;
  platform::Log::Error("No unit stats loaded for template {0}", templateName);
  return nullptr;
}

// The unit class the kind's attack needs.
Robot& AddRobot(GameObject& root, const SpecialAttack& special) {
  switch (special.kind) {
    case SpecialAttack::Kind::HeadGun: return root.AddComponent<HeadGunRobot>();
    case SpecialAttack::Kind::Electro: return root.AddComponent<ElectroRobot>();
    case SpecialAttack::Kind::Drone: {
      auto& drone = root.AddComponent<DroneRobot>();
      drone.SetSpecial(special);
      return drone;
    }
    case SpecialAttack::Kind::None: break;
  }
  return root.AddComponent<Robot>();
}

void BuildZombie(platform::Scene& scene, GameObject& root, ZombieType kind, const RobotStats* stats,
                 std::shared_ptr<const platform::AnimatorController> controller) {
  const platform::Scene::BuildScope scope(scene);
  const SpecialAttack special = stats ? stats->special : SpecialAttack{};
  Robot& robot = AddRobot(root, special);
  robot.isEnemy = true;
  robot.robotStats = stats;
  GameObject& model = AddUnitBody(scene, root, robot, SizeOf(kind));
  robot.anim = &model.AddComponent<platform::Animator>(std::move(controller));
  model.AddComponent<ZombieAnimationHelper>();
  const UnitModels::Model figure = UnitModels::BuildZombieModel(model, kind, special.kind);
  robot.head = figure.head;
  // Shooters fire from their gun.
  if (figure.muzzle) robot.bulletSpawnPosition = {figure.muzzle};
  for (const UnitModels::Breakable& part : figure.breakables) MakeBreakable(part, SplintersOf(kind));
  for (const UnitModels::Loose& loose : figure.looseParts) MakeDismountable(*figure.root, loose);
}

// What makes a player robot the player's piece: the soldier with its shots
// label, the marker under the finger and the range shown while dragging.
void AddSoldierParts(platform::Scene& scene, GameObject& root, Robot& robot, GameObject& model,
                     const RobotStats* stats) {
  auto& soldier = root.AddComponent<Soldier>();
  soldier.robot = &robot;
  robot.soldier = &soldier;
  model.AddComponent<SoliderAnimationHelper>().soldier = &soldier;

  GameObject& label = scene.CreateObject("Shots", &root.transform());
  label.transform().SetLocalPosition({0.0f, kShotsLabelHeight, 0.0f});
  auto& text = label.AddComponent<platform::Text>();
  text.color = Color::white();
  auto& shots = label.AddComponent<SoldierUI>();
  shots.amountText = &text;
  soldier.soldierUI = &shots;

  GameObject& indicator = scene.CreateObject("DragIndicator", &root.transform());
  auto& drag = indicator.AddComponent<DragIndicator>();
  GameObject& marker = GroundSign(scene, indicator, "Marker", {0.0f, 0.01f, 0.0f}, 1.0f, 1.0f, drag.canPlaceColor);
  drag.spriteRenderer = marker.GetComponent<platform::MeshRenderer>();
  soldier.dragIndicator = &drag;

  // Targets are searched in the strips within the range on either side,
  // all the way up the field: the outline of those lanes, solid lines.
  const float range = stats ? stats->levelStats.front().attackRange : 1.0f;
  GameObject& area = scene.CreateObject("AttackRange", &root.transform());
  area.transform().SetLocalPosition({0.0f, 0.005f, 0.0f});
  area.AddComponent<platform::MeshFilter>().sharedMesh = LaneOutline(range);
  area.AddComponent<platform::MeshRenderer>().materials.emplace_back(kUnitShader);
  area.GetComponent<platform::MeshRenderer>()->materials.back().SetColor("_Color", kRangeColor);
  area.SetActive(false);
  soldier.attackRangeIndicator = &area;
}

void BuildPlayerRobot(platform::Scene& scene, GameObject& root, RobotType kind, const RobotStats* stats,
                      std::shared_ptr<const platform::AnimatorController> controller) {
  const platform::Scene::BuildScope scope(scene);
  auto& robot = root.AddComponent<Robot>();
  robot.isEnemy = false;
  robot.robotStats = stats;
  GameObject& model = AddUnitBody(scene, root, robot, 1.0f);
  robot.anim = &model.AddComponent<platform::Animator>(std::move(controller));
  const UnitModels::Model figure = UnitModels::BuildRobotModel(model, kind);
  robot.head = figure.head;
  // The muzzle turns with the figure, so shots leave the gun wherever it aims.
  robot.bulletSpawnPosition = {figure.muzzle};
  robot.rotateTransform = &figure.root->transform();
  AddSoldierParts(scene, root, robot, model, stats);
}

AnimationClip Clip(const char* name, float length, bool loop, std::vector<platform::AnimationEvent> events = {}) {
  return AnimationClip{name, length, loop, std::move(events)};
}

// The state machine of a unit: locomotion blended by "Speed", the attack
// loop of `attackSeconds` per blow, hit reactions and death. Player robots
// also have the held pose ("Dragging").
std::shared_ptr<const platform::AnimatorController> BuildController(float attackSeconds, bool zombie) {
  platform::AnimatorController::Definition definition;
  definition.parameters = {
      {"Attack", AnimatorParameterType::Bool},   {"Speed", AnimatorParameterType::Float},
      {"Die", AnimatorParameterType::Trigger},   {"Blend", AnimatorParameterType::Float},
      {"HitImpact", AnimatorParameterType::Float}, {"HitTrigger", AnimatorParameterType::Trigger},
  };
  // A zombie's blows and a soldier's shots both land on the clip's beat.
  std::vector<platform::AnimationEvent> blows;
  blows.push_back({UnitTemplates::kAttackBeat, zombie ? "Attack" : SoliderAnimationHelper::kShootEvent});

  platform::AnimatorState locomotion;
  locomotion.name = "Locomotion";
  locomotion.blendParameter = "Speed";
  locomotion.blend = {{0.0f, Clip("Idle", 1.2f, true)}, {1.0f, Clip("Walk", 1.0f, true)}};
  platform::AnimatorState attack;
  attack.name = "Attack";
  attack.clip = Clip("Attack", attackSeconds, true, std::move(blows));
  platform::AnimatorState hit;
  hit.name = "Hit";
  hit.clip = Clip("Hit", 0.25f, false);
  platform::AnimatorState die;
  die.name = "Die";
  die.clip = Clip("Die", 1.0f, false);
  definition.states = {locomotion, attack, hit, die};
  definition.entryState = "Locomotion";

  definition.transitions = {
      {"", "Die", {{AnimatorConditionMode::If, "Die"}}},
      {"", "Hit", {{AnimatorConditionMode::If, "HitTrigger"}}},
      {"Locomotion", "Attack", {{AnimatorConditionMode::If, "Attack"}}},
      {"Attack", "Locomotion", {{AnimatorConditionMode::IfNot, "Attack"}}},
      {"Hit", "Locomotion", {}, true, 1.0f},
  };

  if (!zombie) {
    definition.parameters.push_back({"Dragging", AnimatorParameterType::Bool});
    platform::AnimatorState held;
    held.name = "Held";
    held.clip = Clip("Held", 1.0f, true);
    definition.states.push_back(held);
    definition.transitions.push_back({"", "Held", {{AnimatorConditionMode::If, "Dragging"}}});
    definition.transitions.push_back({"Held", "Locomotion", {{AnimatorConditionMode::IfNot, "Dragging"}}});
  }
  return platform::AnimatorController::Build(std::move(definition));
}

// The kind's controller, built the first time one of its units is made:
// the attack clip's length is the kind's attack speed, which the catalog
// only knows once loaded.
struct ControllerCache {
  std::shared_ptr<const platform::AnimatorController> controller;

  std::shared_ptr<const platform::AnimatorController> Get(const RobotStats* stats, bool zombie) {
    if (!controller) controller = BuildController(AttackSecondsOf(stats), zombie);
    return controller;
  }
};

}  // namespace

bool UnitTemplates::RegisterAndLoad(platform::Scene& scene, const std::filesystem::path& file, UnitCatalog& catalog,
                                    std::string* error) {
  Register(scene, catalog);
  std::optional<UnitCatalog> loaded =
      UnitCatalog::Load(file, [&scene](std::string_view name) { return scene.HasTemplate(name); }, error);
  if (!loaded) return false;
  catalog = std::move(*loaded);
  return true;
}

std::string UnitTemplates::TemplateName(RobotType type) { return "Robot_" + std::string(UnitKinds::Name(type)); }

std::string UnitTemplates::TemplateName(ZombieType type) { return "Zombie_" + std::string(UnitKinds::Name(type)); }

void UnitTemplates::Register(platform::Scene& scene, const UnitCatalog& catalog) {
  platform::AnimatorSystem::Of(scene.world());
  platform::NavigationSystem::Of(scene.world());

  for (const ZombieType kind : UnitKinds::zombies) {
    const std::string name = TemplateName(kind);
    auto cache = std::make_shared<ControllerCache>();
    scene.RegisterTemplate(name, [&catalog, kind, name, cache](GameObject& root) {
      const RobotStats* stats = Loaded(catalog.FindZombie(kind), name);
      BuildZombie(root.scene(), root, kind, stats, cache->Get(stats, true));
    });
  }
  for (const RobotType kind : UnitKinds::playerRobots) {
    const std::string name = TemplateName(kind);
    auto cache = std::make_shared<ControllerCache>();
    scene.RegisterTemplate(name, [&catalog, kind, name, cache](GameObject& root) {
      const RobotStats* stats = Loaded(catalog.FindRobot(kind), name);
      BuildPlayerRobot(root.scene(), root, kind, stats, cache->Get(stats, false));
    });
  }
}

}  // namespace game
