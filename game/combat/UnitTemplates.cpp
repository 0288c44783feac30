/*
 * Turns each zombie kind and each fieldable robot kind into a scene template, and fills the
 * catalog of stats those templates read. Registration comes first, because loading the units file
 * checks template names against the scene. Building happens later: a template's callback looks up
 * its kind's stats, takes the kind's cached animator controller and assembles root, agent,
 * collider, health bar and box-shaped model. The callbacks keep a reference to the catalog and the
 * built robots keep pointers into it, so it must stay at one address and outlive both.
 */
#include "game/combat/UnitTemplates.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/combat/BreakablePart.h"
#include "game/combat/HealthBar.h"
#include "game/combat/Robot.h"
#include "game/combat/ShieldHitEffect.h"
#include "game/combat/UnitCatalog.h"
#include "game/combat/UnitKinds.h"
#include "game/combat/ZombieAnimationHelper.h"
#include "game/presentation/ParticlePool.h"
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
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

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
constexpr float kTurnSpeed = 360.0f;
// Seconds of a blow when a kind has no attack speed.
constexpr float kDefaultAttackSeconds = 1.0f;
constexpr int kShieldFragments = 3;

// The shape and colour of each kind; its numbers live in the data file.
struct ZombieLook {
  // Skin colours head and arms; clothes colour the body and, darkened to 0.7, the legs.
  Color skin;
  Color clothes;
  // Applied to the x size of legs, body and arms; the head and the parts from AddKindParts keep
  // their width.
  float girth = 1.0f;  // scales the body across
  float size = 1.0f;   // scales the whole model
};

ZombieLook LookOf(ZombieType kind) {
  switch (kind) {
    case ZombieType::Basic: return {{0.45f, 0.62f, 0.38f}, {0.35f, 0.3f, 0.5f}};
    case ZombieType::Fast: return {{0.55f, 0.7f, 0.4f}, {0.7f, 0.25f, 0.2f}, 0.8f};
    case ZombieType::Gamer: return {{0.5f, 0.6f, 0.45f}, {0.2f, 0.2f, 0.25f}};
    case ZombieType::Construction: return {{0.45f, 0.6f, 0.4f}, {0.95f, 0.55f, 0.1f}, 1.1f};
    case ZombieType::WoodShield: return {{0.45f, 0.58f, 0.36f}, {0.4f, 0.35f, 0.3f}};
    case ZombieType::MetalShield: return {{0.42f, 0.55f, 0.36f}, {0.3f, 0.32f, 0.35f}};
    case ZombieType::HotDog: return {{0.5f, 0.62f, 0.4f}, {0.9f, 0.85f, 0.8f}, 1.1f};
    case ZombieType::Tank: return {{0.4f, 0.52f, 0.33f}, {0.3f, 0.35f, 0.2f}, 1.5f, 1.3f};
    case ZombieType::TankProtected: return {{0.38f, 0.5f, 0.32f}, {0.25f, 0.28f, 0.3f}, 1.5f, 1.35f};
  }
  // Reached for a value without a case above; such a look has girth and size 1.
  return {};
}

Color GunColorOf(RobotType kind) {
  switch (kind) {
    case RobotType::Pistol: return {0.3f, 0.3f, 0.32f};
    case RobotType::BurstRifle: return {0.25f, 0.35f, 0.25f};
    case RobotType::Pumpgun: return {0.45f, 0.3f, 0.2f};
    case RobotType::SubMachineGun: return {0.2f, 0.2f, 0.25f};
    case RobotType::Sniper: return {0.35f, 0.3f, 0.2f};
    case RobotType::MachineGun: return {0.15f, 0.15f, 0.15f};
    // Covers RobotType values that are not player kinds. Register walks UnitKinds::playerRobots,
    // and those six each have a case.
    default: return Color::gray();
  }
}

// A box-shaped part of a model: a child with its size as scale and one
// material of the unit shader in the given colour.
GameObject& Part(platform::Scene& scene, GameObject& parent, const char* name, Vector3 position, Vector3 size,
                 Color color) {
  GameObject& part = scene.CreateObject(name, &parent.transform());
  part.transform().SetLocalPosition(position);
  // The size becomes the transform's scale, so anything parented to a part has its own position
  // and scale multiplied by it. The gun's muzzle relies on this.
  part.transform().SetLocalScale(size);
  auto& renderer = part.AddComponent<platform::MeshRenderer>();
  renderer.materials.emplace_back(kUnitShader);
  renderer.materials.back().SetColor("_Color", color);
  return part;
}

// A piece that breaks off one fragment every few hits, with splinters of
// its kind.
void BreakableShield(platform::Scene& scene, GameObject& model, const char* name, Vector3 position, Vector3 size,
                     Color color, ParticlePoolTag splinters) {
  // The holder keeps its own scale unset and the fragments carry the sizes, so their offsets below
  // are in the model's units.
  GameObject& shield = scene.CreateObject(name, &model.transform());
  shield.transform().SetLocalPosition(position);
  auto& effect = shield.AddComponent<ShieldHitEffect>();
  effect.particlePoolTag = splinters;
  // Equal slices, centred on the holder. For a height of 1.2 each piece is 0.4 tall and the
  // centres come out at 0.4, 0 and -0.4.
  const float pieceHeight = size.y / static_cast<float>(kShieldFragments);
  for (int i = 0; i < kShieldFragments; ++i) {
    // Top piece first: shields come apart from the top down.
    const float y = size.y * 0.5f - pieceHeight * (static_cast<float>(i) + 0.5f);
    GameObject& piece = Part(scene, shield, "Fragment", {0.0f, y, 0.0f}, {size.x, pieceHeight, size.z}, color);
    effect.fragments.push_back(&piece.transform());
  }
  // BreakablePart keeps a pointer to the effect, which sits on the same object; the fragments must
  // be listed in the effect in top-down order.
  shield.AddComponent<BreakablePart>().shieldHitEffect = &effect;
}

// Adds what sets a kind apart on top of the shared body. Parts made with Part alone stay whole,
// while those made with BreakableShield come apart. All hang under the model, so its size scales
// them too.
void AddKindParts(platform::Scene& scene, GameObject& model, ZombieType kind) {
  switch (kind) {
    case ZombieType::Gamer:
      Part(scene, model, "Headset", {0.0f, 1.62f, 0.0f}, {0.42f, 0.12f, 0.3f}, {0.1f, 0.1f, 0.12f});
      break;
    case ZombieType::Construction:
      Part(scene, model, "Helmet", {0.0f, 1.78f, 0.0f}, {0.42f, 0.14f, 0.42f}, {1.0f, 0.8f, 0.1f});
      break;
    case ZombieType::WoodShield:
      BreakableShield(scene, model, "Shield", {0.0f, 1.0f, 0.42f}, {0.9f, 1.2f, 0.1f}, {0.6f, 0.42f, 0.22f},
                      ParticlePoolTag::WoodShield);
      break;
    case ZombieType::MetalShield:
      BreakableShield(scene, model, "Shield", {0.0f, 1.0f, 0.42f}, {0.9f, 1.3f, 0.08f}, {0.6f, 0.62f, 0.66f},
                      ParticlePoolTag::MetallShield);
      break;
    // The cart is 0.9 tall and centred at 0.45, so it stands on the ground, in three slices of
    // 0.3.
    case ZombieType::HotDog:
      BreakableShield(scene, model, "HotDogCar", {0.0f, 0.45f, 0.3f}, {1.0f, 0.9f, 1.2f}, {0.85f, 0.2f, 0.15f},
                      ParticlePoolTag::HotDogCar);
      break;
    case ZombieType::Tank:
      Part(scene, model, "Armour", {0.0f, 1.15f, 0.0f}, {0.95f, 0.5f, 0.6f}, {0.35f, 0.36f, 0.3f});
      break;
    // Wears the Tank's armour and carries a shield in front of it: the armour reaches z 0.3, the
    // shield starts at 0.45.
    case ZombieType::TankProtected:
      Part(scene, model, "Armour", {0.0f, 1.15f, 0.0f}, {0.95f, 0.5f, 0.6f}, {0.35f, 0.36f, 0.3f});
      BreakableShield(scene, model, "Shield", {0.0f, 1.0f, 0.5f}, {1.1f, 1.4f, 0.1f}, {0.55f, 0.57f, 0.6f},
                      ParticlePoolTag::MetallShield);
      break;
    case ZombieType::Basic:
    case ZombieType::Fast:
      break;
  }
}

// The humanoid every unit shares; returns the head.
platform::Transform& AddBody(platform::Scene& scene, GameObject& model, Color skin, Color clothes, float girth) {
  // Boxes stacked from the ground up: legs 0 to 0.8, body 0.775 to 1.425, head 1.43 to 1.77. The
  // total stays just under kUnitHeight, so change both together or the capsule no longer fits the
  // model.
  Part(scene, model, "Legs", {0.0f, 0.4f, 0.0f}, {0.4f * girth, 0.8f, 0.28f}, clothes * 0.7f);
  Part(scene, model, "Body", {0.0f, 1.1f, 0.0f}, {0.55f * girth, 0.65f, 0.32f}, clothes);
  Part(scene, model, "Arms", {0.0f, 1.2f, 0.25f}, {0.75f * girth, 0.14f, 0.5f}, skin);
  return Part(scene, model, "Head", {0.0f, 1.6f, 0.0f}, {0.34f, 0.34f, 0.34f}, skin).transform();
}

HealthBar& AddHealthBar(platform::Scene& scene, GameObject& root, float height) {
  // Two objects on purpose: HealthBar sits on the holder, which stays active, and the child "Bars"
  // is what gets hidden. Putting the component on the hidden object would switch it off along with
  // the images.
  GameObject& holder = scene.CreateObject("HealthBar", &root.transform());
  holder.transform().SetLocalPosition({0.0f, height, 0.0f});
  auto& bar = holder.AddComponent<HealthBar>();
  GameObject& bars = scene.CreateObject("Bars", &holder.transform());
  bar.healthBar = &bars;
  const auto fill = [&](const char* name, Color color) {
    auto& image = scene.CreateObject(name, &bars.transform()).AddComponent<platform::Image>();
    image.type = platform::ImageType::Filled;
    image.color = color;
    image.raycastTarget = false;
    return &image;
  };
  bar.smoothHealthBarImage = fill("Trail", {1.0f, 0.85f, 0.3f});
  bar.healthBarImage = fill("Fill", {0.85f, 0.15f, 0.1f});
  // Full health hides the bars until the first hit.
  bars.SetActive(false);
  return bar;
}

// What both sides share: the agent, the collider, the health bar and the
// animated model with its body. Returns the model.
GameObject& AddUnitBody(platform::Scene& scene, GameObject& root, Robot& robot, float size) {
  // The root itself is not scaled. Agent, collider and bar height are multiplied by size here, and
  // the model below gets size as its scale; a new measure on the root needs the same factor.
  root.layer = platform::Layers::Units;
  auto& agent = root.AddComponent<platform::NavMeshAgent>();
  agent.SetRadius(kUnitRadius * size);
  agent.SetHeight(kUnitHeight * size);
  agent.SetAngularSpeed(kTurnSpeed);
  robot.agent = &agent;

  auto& collider = root.AddComponent<platform::CapsuleCollider>();
  collider.radius = kUnitRadius * size;
  collider.height = kUnitHeight * size;
  collider.center = {0.0f, kUnitHeight * size * 0.5f, 0.0f};
  // Rays find units; bodies (coins, splinters) pass through them.
  collider.isTrigger = true;

  // Parented to the root rather than the model, so the bar is not enlarged with the unit, only
  // raised: a Tank's sits at 2.86.
  robot.healthBar = &AddHealthBar(scene, root, kHealthBarHeight * size);

  GameObject& model = scene.CreateObject("Model", &root.transform());
  model.transform().SetLocalScale({size, size, size});
  return model;
}

// The stat is used as seconds per blow, so a larger value means slower attacks. Null stats and
// zero or negative values give the default, which keeps the attack clip from having no length.
float AttackSecondsOf(const RobotStats* stats) {
  return stats && stats->attackSpeed > 0.0f ? stats->attackSpeed : kDefaultAttackSeconds;
}

// The stats of a template's kind, or nullptr (logged) when the catalog has
// not been loaded: a kind without its base level cannot be set up.
const RobotStats* Loaded(const RobotStats* stats, const std::string& templateName) {
  // An empty level list is treated like a null pointer, since a catalog that was never filled
  // still hands out entries, just without levels.
  if (stats && !stats->levelStats.empty()) return stats;
  platform::Log::Error("No unit stats loaded for template {0}", templateName);
  return nullptr;
}

// Stats may be null here; the unit is then still built, with a null robotStats and the default
// attack length.
void BuildZombie(platform::Scene& scene, GameObject& root, ZombieType kind, const RobotStats* stats,
                 std::shared_ptr<const platform::AnimatorController> controller) {
  const ZombieLook look = LookOf(kind);
  // Held until the function returns, so every component and child of the unit is added inside the
  // scope.
  const platform::Scene::BuildScope scope(scene);
  auto& robot = root.AddComponent<Robot>();
  robot.isEnemy = true;
  robot.robotStats = stats;
  GameObject& model = AddUnitBody(scene, root, robot, look.size);
  robot.anim = &model.AddComponent<platform::Animator>(std::move(controller));
  // Its robot and agent are left unset. It searches upwards from the model's parent, which is the
  // root holding the Robot, so the model must stay below that root.
  model.AddComponent<ZombieAnimationHelper>();
  robot.head = &AddBody(scene, model, look.skin, look.clothes, look.girth);
  AddKindParts(scene, model, kind);
}

// Player kinds share one size and one set of body colours and differ in gun colour. There is no
// ZombieAnimationHelper, because their controller carries no blow events.
void BuildPlayerRobot(platform::Scene& scene, GameObject& root, RobotType kind, const RobotStats* stats,
                      std::shared_ptr<const platform::AnimatorController> controller) {
  const platform::Scene::BuildScope scope(scene);
  auto& robot = root.AddComponent<Robot>();
  robot.isEnemy = false;
  robot.robotStats = stats;
  GameObject& model = AddUnitBody(scene, root, robot, 1.0f);
  robot.anim = &model.AddComponent<platform::Animator>(std::move(controller));
  robot.head = &AddBody(scene, model, {0.75f, 0.78f, 0.82f}, {0.2f, 0.45f, 0.8f}, 1.0f);
  GameObject& gun = Part(scene, model, "Gun", {0.18f, 1.2f, 0.5f}, {0.1f, 0.14f, 0.6f}, GunColorOf(kind));
  // A child of the scaled gun: local z 0.5 times the gun's length of 0.6 is 0.3, which puts the
  // muzzle at the front end of the barrel.
  GameObject& muzzle = scene.CreateObject("Muzzle", &gun.transform());
  muzzle.transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
  robot.bulletSpawnPosition = {&muzzle.transform()};
}

AnimationClip Clip(const char* name, float length, bool loop, std::vector<platform::AnimationEvent> events = {}) {
  return AnimationClip{name, length, loop, std::move(events)};
}

// The state machine of a unit: locomotion blended by "Speed", the attack
// loop of `attackSeconds` per blow, hit reactions and death. Player robots
// also have the held pose ("Dragging").
std::shared_ptr<const platform::AnimatorController> BuildController(float attackSeconds, bool zombie) {
  platform::AnimatorController::Definition definition;
  // Transitions and blendParameter refer to these by name, so a renamed parameter must be changed
  // there as well.
  definition.parameters = {
      {"Attack", AnimatorParameterType::Bool},   {"Speed", AnimatorParameterType::Float},
      {"Die", AnimatorParameterType::Trigger},   {"Blend", AnimatorParameterType::Float},
      {"HitImpact", AnimatorParameterType::Float}, {"HitTrigger", AnimatorParameterType::Trigger},
  };
  // Only a zombie's blows come from its clip; a player robot's shots are
  // timed by its soldier.
  std::vector<platform::AnimationEvent> blows;
  // The event sits in a looping clip, so it comes round once per loop. With an attack speed of 2
  // the clip lasts 2 seconds and the zombie lands one blow in that time.
  if (zombie) blows.push_back({UnitTemplates::kAttackBeat, "Attack"});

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

  // An empty source name ties Die and Hit to no particular state. Hit goes back to Locomotion
  // without a condition, so a unit whose "Attack" is still set passes through Locomotion before it
  // attacks again.
  definition.transitions = {
      {"", "Die", {{AnimatorConditionMode::If, "Die"}}},
      {"", "Hit", {{AnimatorConditionMode::If, "HitTrigger"}}},
      {"Locomotion", "Attack", {{AnimatorConditionMode::If, "Attack"}}},
      {"Attack", "Locomotion", {{AnimatorConditionMode::IfNot, "Attack"}}},
      {"Hit", "Locomotion", {}, true, 1.0f},
  };

  // Must come before Build, which takes the definition over. A zombie's controller has no
  // "Dragging" parameter at all.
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
    // The first call settles the clip length for all later units of the kind; stats passed
    // afterwards are ignored. Load the catalog before building a unit, or the default length
    // stays.
    if (!controller) controller = BuildController(AttackSecondsOf(stats), zombie);
    return controller;
  }
};

}  // namespace

// Returns false when loading fails, with the reason written by Load; the catalog then keeps its
// previous contents, while the templates remain registered.
bool UnitTemplates::RegisterAndLoad(platform::Scene& scene, const std::filesystem::path& file, UnitCatalog& catalog,
                                    std::string* error) {
  // Has to precede Load, whose check asks the scene for each template name; in the other order the
  // names would be unknown.
  Register(scene, catalog);
  std::optional<UnitCatalog> loaded =
      UnitCatalog::Load(file, [&scene](std::string_view name) { return scene.HasTemplate(name); }, error);
  if (!loaded) return false;
  // Assigns into the caller's object instead of replacing it, because the callbacks registered
  // above refer to that very object.
  catalog = std::move(*loaded);
  return true;
}

// Gives "Robot_Pistol" for Pistol. The units file must use the same spelling in "template", or the
// check in RegisterAndLoad rejects it.
std::string UnitTemplates::TemplateName(RobotType type) { return "Robot_" + std::string(UnitKinds::Name(type)); }

std::string UnitTemplates::TemplateName(ZombieType type) { return "Zombie_" + std::string(UnitKinds::Name(type)); }

// May run while the catalog is still empty, since nothing is read from it until a template is
// built.
void UnitTemplates::Register(platform::Scene& scene, const UnitCatalog& catalog) {
  platform::AnimatorSystem::Of(scene.world());
  platform::NavigationSystem::Of(scene.world());

  for (const ZombieType kind : UnitKinds::zombies) {
    const std::string name = TemplateName(kind);
    // One cache per kind, held by shared_ptr so that copies of the callback share the same
    // controller instead of each building its own.
    auto cache = std::make_shared<ControllerCache>();
    // Kind, name and cache are captured by value because they end with the loop pass; the catalog
    // is captured by reference so that data loaded later is seen.
    scene.RegisterTemplate(name, [&catalog, kind, name, cache](GameObject& root) {
      const RobotStats* stats = Loaded(catalog.FindZombie(kind), name);
      BuildZombie(root.scene(), root, kind, stats, cache->Get(stats, true));
    });
  }
  for (const RobotType kind : UnitKinds::playerRobots) {
    const std::string name = TemplateName(kind);
    auto cache = std::make_shared<ControllerCache>();
    // Same scheme as for zombies; passing false leaves out the blow event and adds the held pose.
    scene.RegisterTemplate(name, [&catalog, kind, name, cache](GameObject& root) {
      const RobotStats* stats = Loaded(catalog.FindRobot(kind), name);
      BuildPlayerRobot(root.scene(), root, kind, stats, cache->Get(stats, false));
    });
  }
}

}  // namespace game
