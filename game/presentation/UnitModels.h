#pragma once

#include <vector>

#include "game/combat/RobotTypes.h"
#include "game/combat/SpecialAttack.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

struct LevelLayout;

// The look of the field: procedural low-poly figures and props, each part
// an object of its own with a MeshFilter and a MeshRenderer (shader
// "Unit"), so a part can be hidden or broken off without touching the rest.
// Only "_Color" is set on the materials; the flash, glitch and fade
// properties are left for the units to drive. Figures stand on the origin
// of their parent and face its +z.
//
// Meshes are built once per kind and shared by every copy, so building a
// model costs only its objects.
class UnitModels {
 public:
  using RobotType = RobotKinds::RobotType;
  using ZombieType = RobotKinds::ZombieType;

  static constexpr const char* kShader = "Unit";

  // A part that comes off piece by piece: its object and the pieces (each
  // a drawn child) in the order they break, top first.
  struct Breakable {
    platform::GameObject* root = nullptr;
    std::vector<platform::Transform*> pieces;
  };

  // A part that comes off when its zombie dies: the drawn part on the
  // figure, and a loose copy of it beside it (hidden) whose one drawn piece
  // can fall to the ground.
  struct Loose {
    platform::Transform* part = nullptr;
    platform::GameObject* copy = nullptr;
    platform::GameObject* piece = nullptr;
    // The piece's box, in its own space, for its collider.
    platform::Vector3 center;
    platform::Vector3 size;
  };

  struct Model {
    // The figure under the parent; it holds everything below and is the
    // part to turn towards targets.
    platform::GameObject* root = nullptr;
    // An undrawn point in the middle of the head, where shots aim.
    platform::Transform* head = nullptr;
    // A robot's gun tip (an undrawn point on the gun); nullptr for zombies.
    platform::Transform* muzzle = nullptr;
    // Shields and the hot-dog cart.
    std::vector<Breakable> breakables;
    // A tank's armour plates, each a drawn child of its own.
    std::vector<platform::GameObject*> plates;
    // Every plate and every breakable piece, each with its loose copy.
    std::vector<Loose> looseParts;
  };

  // The colour a robot kind wears, for what the interface shows of it.
  static platform::Color RobotColor(RobotType kind);
  // A soldier in the kind's colour holding the kind's gun.
  static Model BuildRobotModel(platform::GameObject& parent, RobotType kind);
  // The kind's zombie; with a special attack its gear too: a gun on the
  // head (its muzzle set), a coil on the back, or, for a drone, a hovering
  // quadcopter instead of the zombie (its gun's muzzle set, no breakables).
  static Model BuildZombieModel(platform::GameObject& parent, ZombieType kind,
                                SpecialAttack::Kind special = SpecialAttack::Kind::None);

  // A barricade filling `size` (width along x, height, depth along z) with
  // its foot on the parent's origin; a broken heap of it when not standing.
  // Returns its root.
  static platform::GameObject& BuildBarricade(platform::GameObject& parent, platform::Vector3 size, bool standing);
  // The ground of a level: the field, the lane stripes in front of the
  // wall and the darker strip behind it where the bases stand, inside a
  // wide surround that fills the view. Flat, so none of it casts shadows.
  static platform::GameObject& BuildField(platform::GameObject& parent, const LevelLayout& layout);
  // The pad a soldier waits on.
  static platform::GameObject& BuildBaseModel(platform::GameObject& parent);
};

}  // namespace game
