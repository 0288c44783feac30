/*
 * Turns unit kinds, wall sizes and a level layout into scene objects drawn with coloured meshes
 * made from simple shapes. A Sketch gathers shapes into a mesh, Part makes a placed part of it,
 * and the Make functions combine parts into a FigureShape, a blueprint without scene objects.
 * Blueprints are built once and kept in function statics; Instantiate then creates new objects and
 * materials for each unit while sharing the meshes. Barricades and the field depend on the
 * caller's sizes, so their meshes are built anew on each call. Figures face +z, and y 0 is the
 * ground.
 */
#include "game/presentation/UnitModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/combat/UnitKinds.h"
#include "game/waves/LevelLayout.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector4.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Mathf;
using platform::Matrix4x4;
using platform::Mesh;
using platform::MeshBuilder;
using platform::Quaternion;
using platform::Vector3;
using RobotType = UnitModels::RobotType;
using ZombieType = UnitModels::ZombieType;
using MeshPtr = std::shared_ptr<const Mesh>;

// Darker or lighter, keeping the alpha: a tint below one would thin the
// surface out through the renderer's dither.
Color Shade(Color color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

// A fixed wobble in [-1, 1] for the n-th of something, so props look hand
// made yet come out the same every run (and leave the seeded game random
// alone).
float Wobble(int n, int salt = 0) {
  // Unsigned arithmetic wraps by definition, so the hash is well defined and repeats in every run.
  // The remainder runs from 0 to 2000 and gives steps of 0.001: 0 becomes -1, 1000 becomes 0 and
  // 2000 becomes 1. Another salt gives the same n an unrelated value, which is why each use below
  // passes a salt of its own.
  std::uint32_t h = static_cast<std::uint32_t>(n) * 747796405u + static_cast<std::uint32_t>(salt) * 2891336453u;
  h ^= h >> 16;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
}

// Shapes gathered into one mesh, placed in the space of the figure they
// belong to (optionally through `frame`, e.g. a leaning upper body). The
// finished mesh is centred on `pivot`, where its object will stand.
struct Sketch {
  explicit Sketch(Vector3 pivotPoint = {}) : pivot(pivotPoint) {}

  // Set before the first shape: Put subtracts it from each shape as it is added, so a later change
  // would shift only the shapes still to come. Part reads it again as the object's position.
  Vector3 pivot;
  // Applies to the shapes added while it is set, not to earlier ones. The body functions use this
  // to draw upright legs first and a leaning torso after, then put the identity back for their
  // caller.
  Matrix4x4 frame = Matrix4x4::identity();
  Mesh mesh;

  // The matrices act from right to left: the shape is scaled, turned and moved to `centre`, then
  // carried along by the frame, and last shifted by the pivot. The pivot is therefore a point as
  // it lies after the frame. With the pivot at (0.09, 1.22, 0.34), a box centred on (0.09, 1.19,
  // 0.32) ends up around (0, -0.03, -0.02) in the mesh.
  Sketch& Put(const Mesh& shape, Vector3 centre, Vector3 euler, Vector3 scale = Vector3::one()) {
    MeshBuilder::Append(mesh, shape,
                        Matrix4x4::Translate(-pivot) * frame * Matrix4x4::TRS(centre, Quaternion::Euler(euler), scale));
    return *this;
  }
  Sketch& Box(Vector3 centre, Vector3 size, Color color, Vector3 euler = {}) {
    return Put(MeshBuilder::Box(size, color), centre, euler);
  }
  // Upright unless turned by `euler`.
  Sketch& Cylinder(Vector3 centre, float radius, float height, Color color, Vector3 euler = {}, int sides = 8) {
    return Put(MeshBuilder::Cylinder(radius, height, sides, color), centre, euler);
  }
  Sketch& Ball(Vector3 centre, float radius, Color color, Vector3 scale = Vector3::one()) {
    return Put(MeshBuilder::Sphere(radius, 8, 5, color), centre, {}, scale);
  }
  Sketch& Capsule(Vector3 centre, float radius, float length, Color color, Vector3 euler = {}) {
    return Put(MeshBuilder::Capsule(radius, length, 8, color), centre, euler);
  }
  // Where a point of the figure ends up once the frame moved it.
  Vector3 Place(Vector3 point) const { return frame.MultiplyPoint3x4(point); }

  // Moves the gathered geometry out, so a sketch is finished once and takes no more shapes; its
  // pivot stays readable. The mesh is const because units of one kind share it.
  MeshPtr Finish() { return std::make_shared<const Mesh>(std::move(mesh)); }
};

// One object of a model: where it stands in its parent and what it draws
// (nothing for a marker).
struct PartShape {
  std::string name;
  Vector3 position;
  MeshPtr mesh;
};

// A group of pieces under an object of its own, so the group and each piece can be moved
// separately.
struct BreakableShape {
  std::string name;
  Vector3 position;
  std::vector<PartShape> pieces;  // positions in the breakable
};

// A unit's blueprint, kept once and instantiated many times. Parts, head, plates and breakables
// are placed in the space of the figure's root; only the muzzle and a breakable's pieces are
// relative to something smaller.
struct FigureShape {
  std::vector<PartShape> parts;
  Vector3 head;
  // The part holding the gun, and its tip in that part; robots only.
  int gunPart = -1;
  Vector3 muzzle;
  std::vector<PartShape> plates;
  std::vector<BreakableShape> breakables;
};

// Standing the object at the pivot undoes the shift made in Put, so the part appears exactly where
// it was drawn. Another pivot changes the point the object turns about, not the look of the
// resting figure. The sketch's mesh is used up here.
PartShape Part(std::string name, Sketch& sketch) {
  const Vector3 position = sketch.pivot;
  return {std::move(name), position, sketch.Finish()};
}

// A null mesh yields a bare object, used for markers, group roots and holders. With a mesh, the
// object shares the geometry but gets a material of its own, so an effect value set on one unit
// leaves the others as they are.
GameObject& Drawn(GameObject& parent, const std::string& name, Vector3 position, MeshPtr mesh) {
  GameObject& object = parent.scene().CreateObject(name, &parent.transform());
  object.transform().SetLocalPosition(position);
  if (!mesh) return object;
  object.AddComponent<platform::MeshFilter>().sharedMesh = std::move(mesh);
  auto& renderer = object.AddComponent<platform::MeshRenderer>();
  renderer.materials.emplace_back(UnitModels::kShader);
  platform::Material& material = renderer.materials.back();
  // The vertex colours carry the look; the unit effects start from rest.
  material.SetColor("_Color", Color::white());
  material.SetFloat("_LerpValue", 0.0f);
  material.SetVector("_AlphaChecker", platform::Vector4::zero());
  material.SetFloat("_Alpha", 1.0f);
  return object;
}

// The loose copy of a drawn part, beside it under the same parent and
// hidden until its zombie dies.
UnitModels::Loose LooseCopy(GameObject& parent, const PartShape& part, platform::Transform& drawn) {
  UnitModels::Loose loose;
  loose.part = &drawn;
  loose.copy = &Drawn(parent, part.name + " Loose", part.position, nullptr);
  loose.piece = &Drawn(*loose.copy, part.name + " Piece", {}, part.mesh);
  // Measured in the mesh's own space, so relative to the part's pivot. A mesh reaching from -0.1
  // to 0.3 along an axis gives a centre of 0.1 and a size of 0.4. Without a mesh both keep their
  // defaults.
  if (part.mesh) {
    loose.center = (part.mesh->boundsMin() + part.mesh->boundsMax()) * 0.5f;
    loose.size = part.mesh->boundsMax() - part.mesh->boundsMin();
  }
  loose.copy->SetActive(false);
  return loose;
}

// Creates one unit's objects; the blueprint is only read. Everything hangs from the new \"Figure\"
// object, so moving model.root moves the whole figure. Loose copies are listed for the plates
// first and then for the breakables' pieces; ordinary parts get none.
UnitModels::Model Instantiate(GameObject& parent, const FigureShape& shape) {
  UnitModels::Model model;
  GameObject& root = parent.scene().CreateObject("Figure", &parent.transform());
  model.root = &root;
  // Kept in the order of shape.parts, because gunPart is an index into that list.
  std::vector<GameObject*> parts;
  for (const PartShape& part : shape.parts) parts.push_back(&Drawn(root, part.name, part.position, part.mesh));
  model.head = &Drawn(root, "Head", shape.head, nullptr).transform();
  // A negative index means a figure without a gun, and model.muzzle keeps its default. Otherwise
  // the marker is a child of the gun's object and follows it when it moves or turns.
  if (shape.gunPart >= 0) {
    GameObject& gun = *parts[static_cast<std::size_t>(shape.gunPart)];
    model.muzzle = &Drawn(gun, "Muzzle", shape.muzzle, nullptr).transform();
  }
  for (const PartShape& plate : shape.plates) {
    GameObject& drawn = Drawn(root, plate.name, plate.position, plate.mesh);
    model.plates.push_back(&drawn);
    model.looseParts.push_back(LooseCopy(root, plate, drawn.transform()));
  }
  for (const BreakableShape& breakable : shape.breakables) {
    UnitModels::Breakable built;
    built.root = &Drawn(root, breakable.name, breakable.position, nullptr);
    for (const PartShape& piece : breakable.pieces) {
      GameObject& drawn = Drawn(*built.root, piece.name, piece.position, piece.mesh);
      built.pieces.push_back(&drawn.transform());
      // The copy goes under the breakable's root, not the figure's, since the piece's position is
      // relative to the breakable.
      model.looseParts.push_back(LooseCopy(*built.root, piece, drawn.transform()));
    }
    model.breakables.push_back(std::move(built));
  }
  return model;
}

// ---------------------------------------------------------------- robots

constexpr Color kRobotMetal{0.64f, 0.67f, 0.72f};
constexpr Color kRobotDark{0.2f, 0.21f, 0.24f};
constexpr Color kVisor{0.45f, 0.95f, 1.0f};
constexpr Color kGunMetal{0.17f, 0.18f, 0.2f};
constexpr Color kWood{0.52f, 0.33f, 0.18f};
// The gun is held here, in front of the chest.
constexpr Vector3 kGrip{0.09f, 1.22f, 0.34f};

Color RobotColorOf(RobotType kind) {
  switch (kind) {
    case RobotType::Pistol: return {0.25f, 0.55f, 0.95f};
    case RobotType::BurstRifle: return {0.98f, 0.8f, 0.16f};
    case RobotType::Pumpgun: return {0.96f, 0.46f, 0.14f};
    case RobotType::SubMachineGun: return {0.66f, 0.36f, 0.92f};
    case RobotType::Sniper: return {0.18f, 0.8f, 0.78f};
    case RobotType::MachineGun: return {0.9f, 0.2f, 0.2f};
    case RobotType::None:
    case RobotType::Zombie: break;
  }
  // None and Zombie end up here, as would a value outside the enumeration.
  return kRobotMetal;
}

// The kind's gun around its grip, barrel along +z; returns the tip.
Vector3 SketchGun(Sketch& gun, RobotType kind, Color accent) {
  // Everything is laid out from the grip, so moving kGrip moves the whole gun without touching the
  // numbers below. The returned tip is still in figure space; MakeRobot turns it into an offset
  // from the grip.
  const Vector3 g = gun.pivot;
  const auto at = [g](float x, float y, float z) { return Vector3{g.x + x, g.y + y, g.z + z}; };
  // Cylinders are built upright; a quarter turn about x lays them along the barrel.
  const Vector3 alongZ{90.0f, 0.0f, 0.0f};
  switch (kind) {
    case RobotType::BurstRifle:
      gun.Box(at(0, 0.02f, 0.12f), {0.08f, 0.11f, 0.5f}, kGunMetal)
          .Box(at(0, 0.0f, 0.5f), {0.04f, 0.04f, 0.28f}, kGunMetal)
          .Box(at(0, -0.12f, 0.16f), {0.05f, 0.16f, 0.08f}, kGunMetal, {-12.0f, 0.0f, 0.0f})
          .Box(at(0, -0.02f, -0.24f), {0.07f, 0.12f, 0.26f}, Shade(accent, 0.7f))
          .Box(at(0, 0.1f, 0.1f), {0.05f, 0.05f, 0.16f}, accent);
      // The tip has to be kept in step with the barrel by hand: this one is centred on 0.5 and
      // 0.28 long, so it ends at 0.64 and the muzzle lies 0.02 beyond. The same goes for the other
      // guns.
      return at(0, 0.0f, 0.66f);
    case RobotType::Pumpgun:
      gun.Cylinder(at(0, 0.03f, 0.22f), 0.05f, 0.64f, kGunMetal, alongZ)
          .Cylinder(at(0, -0.05f, 0.2f), 0.035f, 0.52f, kGunMetal, alongZ)
          .Box(at(0, -0.06f, 0.34f), {0.1f, 0.1f, 0.18f}, kWood)
          .Box(at(0, -0.02f, -0.2f), {0.08f, 0.13f, 0.3f}, kWood)
          .Box(at(0, 0.08f, 0.0f), {0.1f, 0.04f, 0.12f}, accent);
      return at(0, 0.03f, 0.55f);
    case RobotType::SubMachineGun:
      gun.Box(at(0, 0.02f, 0.06f), {0.08f, 0.13f, 0.3f}, kGunMetal)
          .Box(at(0, 0.03f, 0.26f), {0.035f, 0.035f, 0.12f}, kGunMetal)
          .Box(at(0, -0.16f, 0.1f), {0.05f, 0.24f, 0.06f}, kGunMetal)
          .Box(at(0, 0.1f, 0.04f), {0.05f, 0.04f, 0.14f}, accent);
      return at(0, 0.03f, 0.33f);
    case RobotType::Sniper:
      gun.Box(at(0, 0.0f, 0.06f), {0.07f, 0.1f, 0.42f}, kGunMetal)
          .Cylinder(at(0, 0.01f, 0.64f), 0.022f, 0.8f, kGunMetal, alongZ, 6)
          .Cylinder(at(0, 0.1f, 0.08f), 0.04f, 0.3f, Shade(accent, 0.8f), alongZ)
          .Box(at(0, -0.03f, -0.3f), {0.07f, 0.13f, 0.32f}, kWood)
          .Box(at(0.03f, -0.12f, 0.7f), {0.015f, 0.18f, 0.015f}, kGunMetal, {-20.0f, 0.0f, 20.0f})
          .Box(at(-0.03f, -0.12f, 0.7f), {0.015f, 0.18f, 0.015f}, kGunMetal, {-20.0f, 0.0f, -20.0f});
      // Exactly the barrel's end: 0.64 plus half of 0.8.
      return at(0, 0.01f, 1.04f);
    case RobotType::MachineGun:
      gun.Box(at(0, 0.0f, 0.08f), {0.15f, 0.16f, 0.52f}, kGunMetal)
          .Cylinder(at(0, 0.02f, 0.46f), 0.06f, 0.3f, Shade(kGunMetal, 1.4f), alongZ)
          .Cylinder(at(0, 0.02f, 0.62f), 0.03f, 0.4f, kGunMetal, alongZ, 6)
          .Box(at(-0.13f, -0.06f, 0.08f), {0.12f, 0.16f, 0.18f}, {0.33f, 0.38f, 0.2f})
          .Box(at(0, 0.12f, 0.1f), {0.04f, 0.06f, 0.2f}, accent)
          .Box(at(0, -0.04f, -0.26f), {0.1f, 0.14f, 0.2f}, kGunMetal);
      return at(0, 0.02f, 0.82f);
    case RobotType::Pistol:
    case RobotType::None:
    case RobotType::Zombie:
      break;
  }
  // The pistol, also drawn for None and Zombie. Standing after the switch, it gives a value
  // outside the enumeration a gun and a tip as well.
  gun.Box(at(0, 0.03f, 0.07f), {0.06f, 0.08f, 0.24f}, kGunMetal)
      .Box(at(0, -0.06f, -0.02f), {0.05f, 0.13f, 0.07f}, kGunMetal, {-15.0f, 0.0f, 0.0f})
      .Box(at(0, 0.075f, 0.07f), {0.04f, 0.015f, 0.2f}, accent);
  return at(0, 0.03f, 0.2f);
}

// Yields two parts, the body around the figure's origin and the gun around the grip. As an object
// of its own the gun can turn about the grip while the body stays still.
FigureShape MakeRobot(RobotType kind) {
  const Color accent = RobotColorOf(kind);
  const Color armour = Shade(accent, 0.85f);
  FigureShape shape;
  Sketch body;
  // `side` is the sign of x, so one set of numbers serves left and right. The lowest box is
  // centred on 0.06 and 0.12 high, which puts the soles at y 0.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = 0.11f * side;
    body.Box({x, 0.06f, 0.04f}, {0.17f, 0.12f, 0.28f}, kRobotDark)
        .Box({x, 0.31f, 0.0f}, {0.15f, 0.38f, 0.18f}, kRobotMetal)
        .Box({x, 0.52f, 0.05f}, {0.16f, 0.09f, 0.12f}, armour)
        .Box({x, 0.67f, 0.0f}, {0.17f, 0.32f, 0.2f}, kRobotDark)
        .Box({0.3f * side, 1.35f, 0.0f}, {0.17f, 0.11f, 0.25f}, armour)
        .Box({0.3f * side, 1.2f, 0.06f}, {0.11f, 0.3f, 0.11f}, kRobotMetal, {-35.0f, 0.0f, 0.0f});
  }
  // Details are sunk into the box that carries them, so no two faces share a plane. The torso ends
  // at z 0.14; the plate on it is centred on 0.15 and 0.03 deep, so it runs from 0.135 to 0.165.
  // The forearms at z 0.24 and 0.3 are not mirrored, since both reach for the grip at x 0.09.
  body.Box({0.0f, 0.83f, 0.0f}, {0.38f, 0.14f, 0.22f}, kRobotDark)
      .Box({0.0f, 1.12f, 0.0f}, {0.46f, 0.48f, 0.28f}, accent)
      .Box({0.0f, 1.14f, 0.15f}, {0.26f, 0.22f, 0.03f}, kRobotMetal)
      .Box({0.0f, 1.16f, -0.2f}, {0.34f, 0.38f, 0.14f}, armour)
      .Box({0.0f, 1.24f, -0.275f}, {0.24f, 0.06f, 0.02f}, kVisor)
      .Box({0.22f, 1.2f, 0.24f}, {0.1f, 0.1f, 0.26f}, kRobotMetal, {0.0f, -20.0f, 0.0f})
      .Box({-0.1f, 1.21f, 0.3f}, {0.1f, 0.1f, 0.36f}, kRobotMetal, {0.0f, 40.0f, 0.0f})
      .Box({0.0f, 1.42f, 0.0f}, {0.1f, 0.06f, 0.1f}, kRobotDark)
      .Box({0.0f, 1.56f, 0.0f}, {0.28f, 0.24f, 0.28f}, kRobotMetal)
      .Box({0.0f, 1.7f, -0.01f}, {0.31f, 0.07f, 0.31f}, accent)
      .Box({0.0f, 1.57f, 0.142f}, {0.22f, 0.07f, 0.02f}, kVisor)
      .Box({0.1f, 1.8f, -0.08f}, {0.02f, 0.16f, 0.02f}, kRobotDark)
      .Ball({0.1f, 1.89f, -0.08f}, 0.03f, accent);
  // Gear on the back, the side the player sees: with the guns mostly hidden
  // in front, it keeps the kinds apart by shape, not by colour alone.
  switch (kind) {
    case RobotType::BurstRifle:
      body.Box({-0.14f, 1.66f, -0.26f}, {0.03f, 0.6f, 0.03f}, kRobotDark).Ball({-0.14f, 1.98f, -0.26f}, 0.04f, accent);
      break;
    case RobotType::Pumpgun:
      body.Box({0.0f, 1.14f, -0.285f}, {0.09f, 0.62f, 0.03f}, kWood, {0.0f, 0.0f, 38.0f});
      break;
    case RobotType::SubMachineGun:
      for (const float side : {-1.0f, 1.0f}) {
        body.Box({0.1f * side, 1.1f, -0.32f}, {0.13f, 0.3f, 0.1f}, kRobotDark);
      }
      break;
    case RobotType::Sniper:
      body.Box({0.0f, 0.98f, -0.3f}, {0.5f, 0.72f, 0.03f}, Shade(accent, 0.6f), {-8.0f, 0.0f, 0.0f});
      break;
    case RobotType::MachineGun:
      body.Box({0.0f, 1.14f, -0.37f}, {0.42f, 0.36f, 0.2f}, {0.33f, 0.38f, 0.2f})
          .Box({0.24f, 1.0f, -0.2f}, {0.06f, 0.06f, 0.3f}, {0.72f, 0.6f, 0.2f});
      break;
    case RobotType::Pistol:
    case RobotType::None:
    case RobotType::Zombie:
      break;
  }
  shape.parts.push_back(Part("Body", body));
  // Repeats the centre of the head box drawn above, so the two have to change together.
  // Instantiate puts the head marker here.
  shape.head = {0.0f, 1.56f, 0.0f};

  Sketch gun{kGrip};
  gun.Box(kGrip + Vector3{0.0f, -0.03f, -0.02f}, {0.09f, 0.09f, 0.09f}, kRobotDark);
  const Vector3 tip = SketchGun(gun, kind, accent);
  // From figure space into the gun's own space; the pistol's tip becomes (0, 0.03, 0.2).
  shape.muzzle = tip - kGrip;
  // Read before the gun is added, when the size equals the index the gun is about to get: 1, after
  // the body.
  shape.gunPart = static_cast<int>(shape.parts.size());
  shape.parts.push_back(Part("Gun", gun));
  return shape;
}

// ---------------------------------------------------------------- zombies

constexpr Color kEyes{0.98f, 0.92f, 0.45f};
constexpr Color kMouth{0.35f, 0.08f, 0.08f};
constexpr Color kShoes{0.16f, 0.14f, 0.13f};
constexpr Color kHair{0.2f, 0.16f, 0.12f};
constexpr Color kSteel{0.55f, 0.58f, 0.63f};
constexpr Color kRivet{0.3f, 0.31f, 0.34f};

enum class Arms { Reaching, SweptBack, Holding };

// Fields left out of an initializer keep the defaults given here. Brutes use only skin, trousers
// and lean, and drones only the shirt colour, so girth and arms have no effect on them.
struct ZombieLook {
  Color skin;
  Color shirt;
  Color trousers;
  float girth = 1.0f;  // across
  float lean = 8.0f;   // degrees forward, from the hips
  Arms arms = Arms::Reaching;
};

// Moves the pivot to the origin, tilts about x and moves back, so the pivot stays put and points
// above it go towards +z. At 8 degrees a point 1 above the pivot moves forward by about 0.139 and
// sinks by about 0.01.
Matrix4x4 LeanAbout(Vector3 pivot, float degrees) {
  return Matrix4x4::Translate(pivot) * Matrix4x4::Rotate(Quaternion::Euler(degrees, 0.0f, 0.0f)) *
         Matrix4x4::Translate(-pivot);
}

// A shambling human; returns the head's centre.
Vector3 SketchZombie(Sketch& body, const ZombieLook& look) {
  // Girth acts across x only, on trunk, trousers and the distance between the limbs; head, hands
  // and shoes keep their size.
  const float g = look.girth;
  for (const float side : {-1.0f, 1.0f}) {
    // A step under way: one leg ahead, one behind.
    const float stride = 12.0f * side;
    const float x = 0.11f * g * side;
    // Shoe and leg are shifted the same way. For side -1 the leg is pitched by -12 degrees about
    // its middle at z 0.05, which brings its lower end to about 0.125, right above the shoe
    // centred on 0.12. For side 1 both lie further back.
    body.Box({x, 0.05f, 0.04f - 0.08f * side}, {0.17f, 0.1f, 0.28f}, kShoes)
        .Box({x, 0.45f, -0.05f * side}, {0.16f * g, 0.72f, 0.19f}, look.trousers, {stride, 0.0f, 0.0f});
  }
  body.Box({0.0f, 0.84f, 0.0f}, {0.4f * g, 0.16f, 0.23f}, look.trousers);

  // From here on shapes are given as if upright and the frame leans them. Legs and hips are in the
  // mesh already and stay straight, and the pivot lies inside the hips, so the figure bends at the
  // waist.
  body.frame = LeanAbout({0.0f, 0.85f, 0.0f}, look.lean);
  body.Box({0.0f, 1.17f, 0.0f}, {0.46f * g, 0.54f, 0.27f}, look.shirt)
      .Box({0.06f, 1.04f, 0.137f}, {0.12f, 0.1f, 0.01f}, look.skin)
      .Box({0.0f, 1.47f, 0.0f}, {0.12f, 0.08f, 0.12f}, look.skin)
      .Box({0.0f, 1.63f, 0.02f}, {0.3f, 0.3f, 0.3f}, look.skin)
      .Box({-0.07f, 1.67f, 0.172f}, {0.07f, 0.05f, 0.02f}, kEyes)
      .Box({0.075f, 1.66f, 0.172f}, {0.06f, 0.06f, 0.02f}, kEyes)
      .Box({0.0f, 1.55f, 0.172f}, {0.14f, 0.04f, 0.02f}, kMouth)
      .Box({0.0f, 1.795f, 0.0f}, {0.31f, 0.05f, 0.3f}, kHair);
  // Half the torso's width plus 0.065, which keeps arms 0.12 wide just clear of it. At girth 1 the
  // arm is centred on 0.295 and its inner side is at 0.235, against the torso's 0.23. MakeZombie
  // repeats the formula to place the hammer.
  const float shoulder = 0.23f * g + 0.065f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = shoulder * side;
    switch (look.arms) {
      case Arms::Reaching:
        // Out in front at shoulder height, the one arm a little lower.
        body.Box({x, 1.36f - 0.03f * side, 0.1f}, {0.12f, 0.12f, 0.26f}, look.shirt)
            .Box({x, 1.36f - 0.03f * side, 0.36f}, {0.11f, 0.11f, 0.28f}, look.skin)
            .Box({x, 1.35f - 0.03f * side, 0.53f}, {0.12f, 0.12f, 0.08f}, Shade(look.skin, 0.85f));
        break;
      case Arms::SweptBack:
        body.Box({x, 1.22f, -0.1f}, {0.11f, 0.3f, 0.11f}, look.shirt, {-40.0f, 0.0f, 0.0f})
            .Box({x, 1.02f, -0.26f}, {0.1f, 0.28f, 0.1f}, look.skin, {-65.0f, 0.0f, 0.0f});
        break;
      case Arms::Holding:
        // Down along the body, forearms forward to grip something held low.
        body.Box({x, 1.2f, 0.02f}, {0.12f, 0.3f, 0.12f}, look.shirt)
            .Box({x, 1.02f, 0.2f}, {0.11f, 0.11f, 0.34f}, look.skin)
            .Box({x, 1.02f, 0.39f}, {0.12f, 0.12f, 0.08f}, Shade(look.skin, 0.85f));
        break;
    }
  }
  // Taken while the frame is still set, so it is the centre of the leaned head: at 8 degrees (0,
  // 1.63, 0.02) becomes about (0, 1.62, 0.13). After the reset below it would be the upright
  // point, and headgear would be pivoted beside the head.
  const Vector3 head = body.Place({0.0f, 1.63f, 0.02f});
  body.frame = Matrix4x4::identity();
  return head;
}

// The values stand in the order skin, shirt, trousers, girth, lean, arms. The basic zombie names
// only the colours and so gets girth 1, a lean of 8 degrees and reaching arms.
ZombieLook LookOf(ZombieType kind) {
  switch (kind) {
    case ZombieType::Basic: return {{0.46f, 0.68f, 0.36f}, {0.38f, 0.32f, 0.6f}, {0.32f, 0.26f, 0.2f}};
    case ZombieType::Fast:
      return {{0.56f, 0.74f, 0.4f}, {0.8f, 0.22f, 0.18f}, {0.24f, 0.3f, 0.46f}, 0.8f, 24.0f, Arms::SweptBack};
    case ZombieType::Gamer: return {{0.5f, 0.66f, 0.46f}, {0.16f, 0.16f, 0.2f}, {0.24f, 0.24f, 0.3f}, 1.05f, 12.0f};
    case ZombieType::Construction:
      return {{0.46f, 0.64f, 0.4f}, {0.98f, 0.52f, 0.08f}, {0.26f, 0.32f, 0.48f}, 1.1f, 6.0f};
    case ZombieType::WoodShield:
      return {{0.46f, 0.62f, 0.36f}, {0.52f, 0.46f, 0.36f}, {0.28f, 0.24f, 0.2f}, 1.0f, 4.0f};
    case ZombieType::MetalShield:
      return {{0.42f, 0.58f, 0.36f}, {0.32f, 0.36f, 0.4f}, {0.2f, 0.2f, 0.22f}, 1.0f, 4.0f};
    case ZombieType::HotDog:
      return {{0.5f, 0.66f, 0.4f}, {0.94f, 0.92f, 0.88f}, {0.2f, 0.2f, 0.22f}, 1.1f, 14.0f, Arms::Holding};
    case ZombieType::Tank:
    case ZombieType::TankProtected:
      return {{0.4f, 0.56f, 0.34f}, {0.4f, 0.56f, 0.34f}, {0.3f, 0.3f, 0.22f}, 1.0f, 14.0f};
  }
  return {};
}

// Pieces stacked top to bottom inside a breakable at `centre`, `height`
// each; `sketch(piece, index)` draws piece `index` around its pivot.
template <typename DrawPiece>
BreakableShape Stack(std::string name, Vector3 centre, int count, float height, const char* pieceName,
                    DrawPiece sketch) {
  BreakableShape breakable{std::move(name), centre, {}};
  for (int i = 0; i < count; ++i) {
    // Piece 0 is the top one, and the stack is centred on the breakable's position. Three pieces
    // of height 0.4 get y 0.4, 0 and -0.4; two would get 0.2 and -0.2.
    const float y = height * (static_cast<float>(count - 1) * 0.5f - static_cast<float>(i));
    Sketch piece{{0.0f, y, 0.0f}};
    // The pivot is already at the piece's place in the stack, so the callback draws around
    // piece.pivot; shapes drawn around zero would be off by y. It runs before Part takes the mesh.
    sketch(piece, i);
    breakable.pieces.push_back(Part(pieceName + std::string(" ") + std::to_string(i), piece));
  }
  return breakable;
}

BreakableShape WoodShield(Vector3 centre) {
  constexpr std::array<Color, 3> kPlanks = {
      Color{0.66f, 0.47f, 0.25f}, Color{0.56f, 0.39f, 0.2f}, Color{0.7f, 0.52f, 0.3f}};
  // Planks 0.37 high in steps of 0.4 leave a narrow gap between them. The wobble keeps the tilt
  // within 4 degrees and the sideways shift within 0.03.
  return Stack("Shield", centre, 3, 0.4f, "Plank", [&kPlanks](Sketch& plank, int i) {
    const Vector3 p = plank.pivot;
    const float tilt = 4.0f * Wobble(i, 1);
    plank.Box(p + Vector3{0.03f * Wobble(i, 2), 0.0f, 0.0f}, {0.88f, 0.37f, 0.07f}, kPlanks[i % 3], {0.0f, 0.0f, tilt});
    for (const float side : {-0.34f, 0.34f}) {
      plank.Box(p + Vector3{side, 0.0f, 0.04f}, {0.04f, 0.04f, 0.02f}, kRivet);
    }
  });
}

BreakableShape MetalShield(Vector3 centre) {
  return Stack("Shield", centre, 3, 0.45f, "Panel", [](Sketch& panel, int i) {
    const Vector3 p = panel.pivot;
    // Each panel is a little darker than the one above: 1, 0.94 and 0.88 of the steel colour. The
    // front face is at z 0.03, so a strip centred on 0.035 and 0.01 deep lies right on it.
    panel.Box(p, {0.82f, 0.44f, 0.06f}, Shade(kSteel, 1.0f - 0.06f * static_cast<float>(i)))
        .Box(p + Vector3{0.0f, 0.2f, 0.035f}, {0.82f, 0.04f, 0.01f}, Shade(kSteel, 0.75f));
    for (const float x : {-0.35f, 0.35f}) {
      for (const float y : {-0.15f, 0.15f}) panel.Box(p + Vector3{x, y, 0.035f}, {0.04f, 0.04f, 0.02f}, kRivet);
    }
    if (i == 0) panel.Box(p + Vector3{0.0f, 0.02f, 0.035f}, {0.3f, 0.14f, 0.01f}, {0.2f, 0.3f, 0.42f});
    if (i == 1) panel.Box(p + Vector3{0.26f, 0.0f, 0.05f}, {0.12f, 0.05f, 0.04f}, kRivet);
  });
}

// A riot shield: tall, dark, a window at the top and a stripe.
BreakableShape RiotShield(Vector3 centre) {
  // Plates 0.5 high in steps of 0.52: around the height of 0.98 that MakeZombie passes, they reach
  // from y 0.21 up to 1.75.
  return Stack("Shield", centre, 3, 0.52f, "Plate", [](Sketch& plate, int i) {
    const Vector3 p = plate.pivot;
    plate.Box(p, {1.2f, 0.5f, 0.08f}, {0.26f, 0.3f, 0.38f});
    if (i == 0) plate.Box(p + Vector3{0.0f, 0.04f, 0.045f}, {0.8f, 0.22f, 0.01f}, {0.55f, 0.72f, 0.86f});
    if (i == 1) plate.Box(p + Vector3{0.0f, 0.0f, 0.045f}, {1.2f, 0.1f, 0.01f}, {0.95f, 0.85f, 0.2f});
    for (const float x : {-0.54f, 0.54f}) plate.Box(p + Vector3{x, 0.0f, 0.045f}, {0.05f, 0.05f, 0.02f}, kRivet);
  });
}

// The snack cart pushed in front: the hot dog on top, the cart, the wheels.
BreakableShape HotDogCart(Vector3 centre) {
  // Put together without Stack because the pieces differ in height, but in the same order from top
  // to bottom. The origin is on the ground, so y values here are heights above it.
  BreakableShape cart{"HotDogCar", centre, {}};
  Sketch hotDog{{0.0f, 1.18f, 0.0f}};
  hotDog.Capsule({0.0f, 1.14f, 0.0f}, 0.15f, 0.92f, {0.9f, 0.68f, 0.36f}, {0.0f, 0.0f, 90.0f})
      .Capsule({0.0f, 1.25f, 0.0f}, 0.1f, 1.12f, {0.78f, 0.3f, 0.2f}, {0.0f, 0.0f, 90.0f});
  for (int i = 0; i < 5; ++i) {
    // Five strips from x -0.36 to 0.36, turned by -35 and 35 degrees in turn, which makes a
    // zigzag.
    const float x = -0.36f + 0.18f * static_cast<float>(i);
    hotDog.Box({x, 1.35f, 0.0f}, {0.1f, 0.025f, 0.05f}, {1.0f, 0.85f, 0.15f}, {0.0f, i % 2 ? 35.0f : -35.0f, 0.0f});
  }
  cart.pieces.push_back(Part("Hot Dog", hotDog));

  Sketch body{{0.0f, 0.72f, 0.0f}};
  body.Box({0.0f, 0.72f, 0.0f}, {1.0f, 0.5f, 0.74f}, {0.86f, 0.18f, 0.15f})
      .Box({0.0f, 0.8f, 0.0f}, {1.02f, 0.08f, 0.76f}, {0.96f, 0.94f, 0.9f})
      .Box({0.0f, 0.99f, 0.0f}, {1.06f, 0.05f, 0.8f}, {0.75f, 0.76f, 0.78f})
      .Box({0.0f, 0.97f, -0.46f}, {0.8f, 0.05f, 0.05f}, kSteel);
  // Brackets from the cart's back at z -0.37 out to -0.47; they carry the bar at -0.46, on the
  // side where the zombie walks.
  for (const float x : {-0.38f, 0.38f}) body.Box({x, 0.97f, -0.42f}, {0.04f, 0.04f, 0.1f}, kSteel);
  cart.pieces.push_back(Part("Cart", body));

  Sketch wheels{{0.0f, 0.3f, 0.0f}};
  wheels.Box({0.0f, 0.43f, 0.0f}, {0.92f, 0.06f, 0.7f}, kRivet);
  for (const float x : {-0.47f, 0.47f}) {
    for (const float z : {-0.25f, 0.25f}) {
      // The axle's height equals the wheel's radius, so the wheels touch the ground. The quarter
      // turn about z points the axis across the cart, and x * 1.1 moves the hub to the outer face
      // for either sign of x.
      wheels.Cylinder({x, 0.18f, z}, 0.18f, 0.08f, {0.1f, 0.1f, 0.1f}, {0.0f, 0.0f, 90.0f})
          .Cylinder({x * 1.1f, 0.18f, z}, 0.07f, 0.02f, kSteel, {0.0f, 0.0f, 90.0f});
    }
  }
  cart.pieces.push_back(Part("Wheels", wheels));
  return cart;
}

// A hulking brute, shirtless and hunched, with the head low in front and
// fists down by its knees. Protected ones hold a shield out instead.
Vector3 SketchBrute(Sketch& body, const ZombieLook& look, bool holdsShield) {
  // Works like SketchZombie, but with a fixed width and a lower pivot for the lean, at y 0.8.
  // BrutePlates repeats that pivot, so a change to it here alone would leave the plates off the
  // body.
  const Color skin = look.skin;
  const Color dark = Shade(skin, 0.8f);
  for (const float side : {-1.0f, 1.0f}) {
    const float x = 0.22f * side;
    body.Box({x, 0.07f, 0.05f - 0.06f * side}, {0.26f, 0.14f, 0.36f}, kShoes)
        .Box({x, 0.42f, -0.03f * side}, {0.26f, 0.58f, 0.3f}, look.trousers, {8.0f * side, 0.0f, 0.0f});
  }
  body.Box({0.0f, 0.75f, 0.0f}, {0.62f, 0.2f, 0.36f}, look.trousers);
  body.frame = LeanAbout({0.0f, 0.8f, 0.0f}, look.lean);
  body.Box({0.0f, 1.15f, 0.02f}, {0.96f, 0.66f, 0.58f}, skin)
      .Box({0.0f, 1.46f, -0.08f}, {0.8f, 0.26f, 0.46f}, dark)
      .Box({0.0f, 1.47f, 0.3f}, {0.32f, 0.3f, 0.3f}, skin)
      .Box({-0.07f, 1.5f, 0.452f}, {0.07f, 0.05f, 0.02f}, {0.95f, 0.25f, 0.12f})
      .Box({0.07f, 1.5f, 0.452f}, {0.07f, 0.05f, 0.02f}, {0.95f, 0.25f, 0.12f})
      .Box({0.0f, 1.38f, 0.452f}, {0.18f, 0.05f, 0.02f}, kMouth);
  for (const float side : {-1.0f, 1.0f}) {
    const float x = 0.62f * side;
    body.Box({x, 1.24f, 0.04f}, {0.32f, 0.36f, 0.34f}, skin);
    // With a shield the forearms point forward and the fists end at z 0.71 before the lean;
    // without one they hang down beside the legs.
    if (holdsShield) {
      body.Box({x * 0.9f, 1.02f, 0.32f}, {0.28f, 0.28f, 0.5f}, skin)
          .Box({x * 0.85f, 1.0f, 0.6f}, {0.3f, 0.28f, 0.22f}, dark);
    } else {
      body.Box({x * 1.05f, 0.84f, 0.12f}, {0.3f, 0.5f, 0.32f}, skin, {-10.0f, 0.0f, 0.0f})
          .Box({x * 1.05f, 0.52f, 0.2f}, {0.36f, 0.28f, 0.36f}, dark);
    }
  }
  const Vector3 head = body.Place({0.0f, 1.47f, 0.3f});
  body.frame = Matrix4x4::identity();
  return head;
}

// Scrap armour over the brute: a chest plate and shoulder plates, and a
// helmet and forearm guards on the protected one.
std::vector<PartShape> BrutePlates(const ZombieLook& look, bool protectedOne) {
  const Color plate = protectedOne ? Color{0.28f, 0.32f, 0.4f} : Color{0.5f, 0.48f, 0.44f};
  const Color rust{0.55f, 0.32f, 0.18f};
  const Matrix4x4 lean = LeanAbout({0.0f, 0.8f, 0.0f}, look.lean);
  std::vector<PartShape> plates;

  // Frame and pivot go through the same lean: the frame tilts the shapes, and the leaned pivot
  // keeps the mesh centred on its object. At 14 degrees (0, 1.15, 0.33) comes out near (0, 1.06,
  // 0.405).
  Sketch chest{lean.MultiplyPoint3x4({0.0f, 1.15f, 0.33f})};
  chest.frame = lean;
  chest.Box({0.0f, 1.15f, 0.33f}, {0.72f, 0.44f, 0.07f}, plate)
      .Box({0.2f, 1.05f, 0.37f}, {0.18f, 0.12f, 0.01f}, protectedOne ? Color{0.95f, 0.85f, 0.2f} : rust);
  for (const float x : {-0.3f, 0.3f}) {
    for (const float y : {0.98f, 1.32f}) chest.Box({x, y, 0.37f}, {0.04f, 0.04f, 0.02f}, kRivet);
  }
  plates.push_back(Part("Chest Plate", chest));

  for (const float side : {-1.0f, 1.0f}) {
    // A sketch for each side, so each shoulder plate gets its own object and its own loose copy.
    // The roll of -20 * side lowers the outer edge on both sides.
    Sketch shoulder{lean.MultiplyPoint3x4({0.6f * side, 1.47f, 0.04f})};
    shoulder.frame = lean;
    shoulder.Box({0.6f * side, 1.47f, 0.04f}, {0.42f, 0.09f, 0.44f}, plate, {0.0f, 0.0f, -20.0f * side})
        .Box({0.62f * side, 1.52f, 0.04f}, {0.06f, 0.04f, 0.3f}, kRivet, {0.0f, 0.0f, -20.0f * side});
    plates.push_back(Part(side < 0.0f ? "Shoulder Plate Left" : "Shoulder Plate Right", shoulder));
  }

  // A protected brute thus carries four plates, a plain one three.
  if (protectedOne) {
    Sketch helmet{lean.MultiplyPoint3x4({0.0f, 1.66f, 0.3f})};
    helmet.frame = lean;
    helmet.Box({0.0f, 1.66f, 0.29f}, {0.38f, 0.14f, 0.38f}, plate)
        .Box({0.0f, 1.54f, 0.47f}, {0.36f, 0.1f, 0.03f}, {0.55f, 0.72f, 0.86f});
    plates.push_back(Part("Helmet Plate", helmet));
  }
  return plates;
}

FigureShape MakeZombie(ZombieType kind) {
  const ZombieLook look = LookOf(kind);
  FigureShape shape;
  Sketch body;
  const bool brute = kind == ZombieType::Tank || kind == ZombieType::TankProtected;
  // Besides drawing the body this reports the leaned head's centre, from which headgear and
  // special gear are placed. The sketch comes back with an identity frame, so leaning additions
  // have to set it again.
  shape.head = brute ? SketchBrute(body, look, kind == ZombieType::TankProtected) : SketchZombie(body, look);

  // This goes into the body's own mesh and so has to come before Part takes it. The stripes
  // measure 0.52 by 0.29 against a torso of 0.506 by 0.27 at girth 1.1, so they show on all four
  // sides.
  if (kind == ZombieType::Construction) {
    // A hi-vis stripe round the vest and a hammer in the right hand.
    body.frame = LeanAbout({0.0f, 0.85f, 0.0f}, look.lean);
    body.Box({0.0f, 1.1f, 0.0f}, {0.52f, 0.06f, 0.29f}, {0.95f, 0.95f, 0.7f})
        .Box({0.0f, 1.28f, 0.0f}, {0.52f, 0.06f, 0.29f}, {0.95f, 0.95f, 0.7f});
    // The arm's centre as computed in SketchZombie, about 0.318 at girth 1.1; it has to follow any
    // change there.
    const float x = 0.23f * look.girth + 0.065f;
    body.Box({x, 1.42f, 0.56f}, {0.04f, 0.34f, 0.04f}, kWood).Box({x, 1.6f, 0.56f}, {0.08f, 0.08f, 0.2f}, kSteel);
    body.frame = Matrix4x4::identity();
  }
  shape.parts.push_back(Part("Body", body));

  // The tilt used by SketchZombie, for things worn on the head it draws. Brutes lean about a lower
  // point, which BrutePlates takes care of.
  const Matrix4x4 lean = LeanAbout({0.0f, 0.85f, 0.0f}, look.lean);
  switch (kind) {
    case ZombieType::Gamer: {
      constexpr Color kNeon{0.95f, 0.25f, 0.78f};
      constexpr Color kCup{0.1f, 0.1f, 0.12f};
      // The pivot is the head after leaning, while the shapes are given upright and tilted by the
      // frame; together they put the headset on the leaned head.
      Sketch headset{shape.head};
      headset.frame = lean;
      headset.Box({0.0f, 1.81f, 0.02f}, {0.34f, 0.04f, 0.08f}, kNeon);
      for (const float side : {-1.0f, 1.0f}) {
        headset.Box({0.165f * side, 1.72f, 0.02f}, {0.03f, 0.18f, 0.06f}, kNeon)
            .Cylinder({0.17f * side, 1.62f, 0.02f}, 0.1f, 0.08f, kCup, {0.0f, 0.0f, 90.0f})
            .Cylinder({0.215f * side, 1.62f, 0.02f}, 0.07f, 0.01f, kNeon, {0.0f, 0.0f, 90.0f});
      }
      headset.Box({0.13f, 1.54f, 0.14f}, {0.02f, 0.02f, 0.2f}, kCup, {0.0f, -35.0f, 0.0f})
          .Ball({0.07f, 1.54f, 0.22f}, 0.025f, kNeon);
      shape.parts.push_back(Part("Headset", headset));
      break;
    }
    case ZombieType::Construction: {
      constexpr Color kHat{1.0f, 0.82f, 0.1f};
      Sketch helmet{shape.head + Vector3{0.0f, 0.17f, 0.0f}};
      helmet.frame = lean;
      helmet.Cylinder({0.0f, 1.85f, 0.02f}, 0.2f, 0.14f, kHat)
          .Cylinder({0.0f, 1.79f, 0.05f}, 0.25f, 0.03f, kHat)
          .Box({0.0f, 1.93f, 0.02f}, {0.05f, 0.03f, 0.34f}, Shade(kHat, 0.85f));
      shape.parts.push_back(Part("Helmet", helmet));
      break;
    }
    case ZombieType::Fast: {
      // A fan of spikes on the head: seen from the lanes' end, where the
      // player looks from, it alone tells the runner from the plain zombie
      // in grey as well as in colour.
      constexpr Color kCrest{0.98f, 0.62f, 0.12f};
      Sketch crest{shape.head};
      crest.frame = lean;
      for (const float x : {-0.12f, -0.06f, 0.0f, 0.06f, 0.12f}) {
        // Works out as 0.34 - 9x²: 0.34 in the middle, about 0.308 at 0.06 and about 0.21 at 0.12.
        // Centred at 1.8 plus half their height, the spikes all start from y 1.8 before they are
        // rolled outwards, by up to 24 degrees.
        const float height = 0.34f - 0.9f * x * x * 10.0f;
        crest.Box({x * 1.3f, 1.8f + height * 0.5f, 0.0f}, {0.07f, height, 0.1f}, kCrest, {0.0f, 0.0f, -200.0f * x});
      }
      shape.parts.push_back(Part("Crest", crest));
      break;
    }
    case ZombieType::WoodShield:
      // Breakables hang from the figure's root and do not take part in the lean, so the shield
      // stands upright in front of the hands.
      shape.breakables.push_back(WoodShield({0.0f, 1.02f, 0.64f}));
      break;
    case ZombieType::MetalShield:
      shape.breakables.push_back(MetalShield({0.0f, 1.02f, 0.64f}));
      break;
    case ZombieType::HotDog:
      // At y 0, since the cart measures its heights from the ground.
      shape.breakables.push_back(HotDogCart({0.0f, 0.0f, 0.84f}));
      break;
    case ZombieType::Tank:
      shape.plates = BrutePlates(look, false);
      break;
    case ZombieType::TankProtected:
      shape.plates = BrutePlates(look, true);
      shape.breakables.push_back(RiotShield({0.0f, 0.98f, 0.78f}));
      break;
    case ZombieType::Basic:
      break;
  }
  return shape;
}

// ---------------------------------------------------------------- special gear

constexpr Color kCopper{0.85f, 0.5f, 0.22f};
constexpr Color kSpark{0.55f, 0.9f, 1.0f};
constexpr float kDroneHover = 1.35f;

// A short cannon strapped on top of the head, barrel forward; the muzzle is
// its tip.
void AddHeadGun(FigureShape& shape) {
  // Placed from the head's centre, so it fits plain zombies and brutes alike. The base reaches
  // from 0.14 to 0.24 above that centre and so is sunk slightly into a head that is 0.3 high. The
  // gun does not lean with the body.
  const Vector3 mount = shape.head + Vector3{0.0f, 0.24f, 0.0f};
  Sketch gun{mount};
  gun.Box(mount + Vector3{0.0f, -0.05f, 0.0f}, {0.3f, 0.1f, 0.3f}, kGunMetal)
      .Box(mount + Vector3{0.0f, 0.07f, 0.02f}, {0.24f, 0.18f, 0.36f}, kRobotDark)
      .Cylinder(mount + Vector3{0.0f, 0.08f, 0.42f}, 0.07f, 0.6f, kGunMetal, {90.0f, 0.0f, 0.0f})
      .Cylinder(mount + Vector3{0.0f, 0.08f, 0.7f}, 0.09f, 0.07f, kCopper, {90.0f, 0.0f, 0.0f});
  // Read before the push below, while the size is still the gun's future index.
  shape.gunPart = static_cast<int>(shape.parts.size());
  // Relative to the mount, just past the copper ring, which ends at z 0.735.
  shape.muzzle = {0.0f, 0.08f, 0.75f};
  shape.parts.push_back(Part("HeadGun", gun));
}

// A tesla coil on the back: copper rings on a dark post under a glowing
// ball, standing above the shoulders.
void AddCoil(FigureShape& shape) {
  const Vector3 foot = shape.head + Vector3{0.0f, -0.45f, -0.32f};
  Sketch coil{foot};
  coil.Box(foot, {0.3f, 0.36f, 0.12f}, kRobotDark).Cylinder(foot + Vector3{0.0f, 0.45f, 0.0f}, 0.04f, 0.6f, kGunMetal);
  // The rings climb from 0.28 to 0.64 above the foot while their radius shrinks from 0.13 to
  // 0.085. The post ends at 0.75, inside the ball, whose underside is at 0.71.
  for (int ring = 0; ring < 4; ++ring) {
    const float y = 0.28f + 0.12f * static_cast<float>(ring);
    coil.Cylinder(foot + Vector3{0.0f, y, 0.0f}, 0.13f - 0.015f * static_cast<float>(ring), 0.05f, kCopper, {}, 10);
  }
  coil.Ball(foot + Vector3{0.0f, 0.82f, 0.0f}, 0.11f, kSpark);
  shape.parts.push_back(Part("Coil", coil));
}

// A quadcopter hovering at head height in the kind's shirt colour: a hull
// with a gun under its nose, four arms and a rotor on each (each rotor an
// object of its own).
FigureShape MakeDrone(ZombieType kind) {
  const ZombieLook look = LookOf(kind);
  FigureShape shape;
  const Vector3 hull{0.0f, kDroneHover, 0.0f};
  Sketch body{hull};
  body.Box(hull, {0.42f, 0.16f, 0.5f}, look.shirt)
      .Box(hull + Vector3{0.0f, 0.1f, -0.04f}, {0.26f, 0.06f, 0.3f}, Shade(look.shirt, 0.8f))
      .Ball(hull + Vector3{0.0f, -0.02f, 0.27f}, 0.07f, kVisor)
      .Cylinder(hull + Vector3{0.0f, -0.13f, 0.18f}, 0.035f, 0.3f, kGunMetal, {90.0f, 0.0f, 0.0f});
  // Two crossed bars make the four arms. Each is 1 long, so its ends lie 0.5 from the hull's
  // centre. The rotors use the same distance: `reach` is about 0.354 along both x and z.
  for (const float yaw : {45.0f, 135.0f}) body.Box(hull, {1.0f, 0.05f, 0.07f}, kRobotDark, {0.0f, yaw, 0.0f});
  for (const Vector3 leg : {Vector3{-0.16f, -0.16f, 0.0f}, Vector3{0.16f, -0.16f, 0.0f}}) {
    body.Box(hull + leg, {0.03f, 0.16f, 0.36f}, kRobotDark);
  }
  shape.parts.push_back(Part("Body", body));
  // The hull itself holds the gun, so the muzzle is relative to the hull's centre. The barrel ends
  // at z 0.33 and the marker lies 0.01 ahead of it.
  shape.gunPart = 0;
  shape.muzzle = {0.0f, -0.13f, 0.34f};
  const float reach = 0.5f * 0.7071f;
  int index = 0;
  for (const Vector3 corner : {Vector3{reach, 0.0f, reach}, Vector3{-reach, 0.0f, reach}, Vector3{reach, 0.0f, -reach},
                               Vector3{-reach, 0.0f, -reach}}) {
    const Vector3 hub = hull + corner + Vector3{0.0f, 0.06f, 0.0f};
    // With the pivot on the hub, a rotor's object can spin in place.
    Sketch rotor{hub};
    rotor.Cylinder(hub, 0.03f, 0.08f, kGunMetal)
        .Cylinder(hub + Vector3{0.0f, 0.05f, 0.0f}, 0.2f, 0.012f, Shade(kSteel, 1.1f), {}, 12);
    shape.parts.push_back(Part("Rotor" + std::to_string(index++), rotor));
  }
  shape.head = hull;
  return shape;
}

// A drone replaces the whole figure, while other gear is added to the ordinary one. The additions
// come after MakeZombie because they are placed from shape.head and appended to its parts.
FigureShape MakeSpecialZombie(ZombieType kind, SpecialAttack::Kind special) {
  if (special == SpecialAttack::Kind::Drone) return MakeDrone(kind);
  FigureShape shape = MakeZombie(kind);
  if (special == SpecialAttack::Kind::HeadGun) AddHeadGun(shape);
  if (special == SpecialAttack::Kind::Electro) AddCoil(shape);
  return shape;
}

const FigureShape& RobotShape(RobotType kind) {
  // Built for all listed kinds on the first call and kept for the process. The order is that of
  // UnitKinds::playerRobots, so a kind's position in that list is also its index here.
  static const std::vector<FigureShape> shapes = [] {
    std::vector<FigureShape> all;
    for (const RobotType each : UnitKinds::playerRobots) all.push_back(MakeRobot(each));
    return all;
  }();
  const auto found = std::find(UnitKinds::playerRobots.begin(), UnitKinds::playerRobots.end(), kind);
  if (found == UnitKinds::playerRobots.end()) {
    platform::Log::Error("No robot model for kind {0}; it gets the pistol soldier", static_cast<int>(kind));
    return shapes.front();
  }
  return shapes[static_cast<std::size_t>(found - UnitKinds::playerRobots.begin())];
}

const FigureShape& ZombieShape(ZombieType kind) {
  // The same scheme as in RobotShape, in the order of UnitKinds::zombies. Figures with special
  // gear are not in here; BuildZombieModel keeps those.
  static const std::vector<FigureShape> shapes = [] {
    std::vector<FigureShape> all;
    for (const ZombieType each : UnitKinds::zombies) all.push_back(MakeZombie(each));
    return all;
  }();
  const auto found = std::find(UnitKinds::zombies.begin(), UnitKinds::zombies.end(), kind);
  if (found == UnitKinds::zombies.end()) {
    platform::Log::Error("No zombie model for kind {0}; it gets the basic zombie", static_cast<int>(kind));
    return shapes.front();
  }
  return shapes[static_cast<std::size_t>(found - UnitKinds::zombies.begin())];
}

// ---------------------------------------------------------------- props

constexpr std::array<Color, 3> kPlankColors = {Color{0.6f, 0.43f, 0.25f}, Color{0.52f, 0.36f, 0.2f},
                                               Color{0.66f, 0.5f, 0.3f}};
constexpr Color kPost{0.36f, 0.25f, 0.16f};
constexpr Color kSandbag{0.74f, 0.66f, 0.47f};
constexpr Color kSheet{0.52f, 0.55f, 0.58f};

// At least two posts, so there is a gap to board up and the callers' division by posts - 1 never
// meets zero. A width of 7 gives 6 posts; a width of 0.5 rounds to 0 gaps and is raised to 2
// posts.
int PostCount(float width) { return std::max(2, static_cast<int>(std::lround(width / 1.4f)) + 1); }

// The wall stands around the root's origin with its foot on y 0. Its planks are on the +z side,
// the braces and sandbags on the -z side.
void StandingBarricade(GameObject& root, Vector3 size) {
  const float w = size.x;
  const float h = size.y;
  const float d = size.z;
  const int posts = PostCount(w);
  // The outer posts stand 0.15 in from the ends. For a width of 7 and 6 posts the span is 6.7 / 5
  // = 1.34, and the posts run from -3.35 to 3.35.
  const float span = (w - 0.3f) / static_cast<float>(posts - 1);
  const float left = -w * 0.5f + 0.15f;

  Sketch frame;
  for (int i = 0; i < posts; ++i) {
    const float x = left + span * static_cast<float>(i);
    // Between 0.1 and 0.3 above the nominal height, so the posts stick out unevenly. Half of it is
    // the box's centre, which keeps the foot at the ground.
    const float tall = h + 0.2f + 0.1f * Wobble(i, 3);
    frame.Box({x, tall * 0.5f, 0.0f}, {0.2f, tall, 0.2f}, kPost, {0.0f, 0.0f, 2.0f * Wobble(i, 4)})
        .Box({x, tall, 0.0f}, {0.13f, 0.13f, 0.2f}, Shade(kPost, 1.15f), {0.0f, 0.0f, 45.0f});
  }
  Drawn(root, "Posts", {}, frame.Finish());

  // Overlapping rows of planks make a solid face towards the zombies.
  Sketch boards;
  constexpr int kRows = 4;
  for (int i = 0; i + 1 < posts; ++i) {
    const float x = left + span * (static_cast<float>(i) + 0.5f);
    for (int row = 0; row < kRows; ++row) {
      // Numbers the planks across all gaps, so each gets its own wobble; gap 1, row 2 is plank 6.
      const int n = i * kRows + row;
      // The rows are 0.235 of the wall's height apart. At height 1 that is at most 0.295 with the
      // wobble, less than a plank's 0.34, so the rows overlap.
      const float y = h * (0.13f + 0.235f * static_cast<float>(row)) + 0.03f * Wobble(n, 5);
      boards.Box({x + 0.05f * Wobble(n, 6), y, 0.12f}, {span + 0.12f, 0.34f, 0.07f}, kPlankColors[n % 3],
                 {0.0f, 0.0f, 3.0f * Wobble(n, 7)});
    }
    // Every other gap braced from behind, the rest patched with a sheet.
    if (i % 2 == 0) {
      // The brace is the diagonal of a rectangle as wide as the span and 0.8 of the height: with a
      // span of 1.34 and height 1 it is about 1.56 long at about 31 degrees. `i % 4` flips its
      // direction from one braced gap to the next.
      const float angle = Mathf::Atan2(h * 0.8f, span) * Mathf::Rad2Deg;
      boards.Box({x, h * 0.5f, -0.13f}, {std::hypot(span, h * 0.8f), 0.15f, 0.06f}, kPlankColors[(i + 1) % 3],
                 {0.0f, 0.0f, i % 4 == 0 ? angle : -angle});
    } else {
      boards.Box({x, h * 0.6f, -0.12f}, {span * 0.7f, h * 0.45f, 0.03f}, kSheet, {0.0f, 0.0f, 3.0f * Wobble(i, 8)});
    }
  }
  // A beam along the top gives the wall one clear outline from above.
  boards.Box({0.0f, h - 0.02f, 0.0f}, {w - 0.1f, 0.12f, 0.3f}, Shade(kPost, 1.25f));
  Drawn(root, "Planks", {}, boards.Finish());

  // Sandbags heaped against the back, on the defenders' side.
  Sketch bags;
  // The count is rounded down and the bags are then widened to fill the wall: a width of 7 gives
  // 13 bags of about 0.54. A wall narrower than 0.52 still gets one.
  const int perRow = std::max(1, static_cast<int>(w / 0.52f));
  const float bagWidth = w / static_cast<float>(perRow);
  for (int row = 0; row < 2; ++row) {
    // The upper row has one bag less and is shifted by half a bag, so each lies across a joint.
    // With a single bag below, the upper row is empty.
    const int count = perRow - row;
    for (int i = 0; i < count; ++i) {
      const float x = -w * 0.5f + bagWidth * (static_cast<float>(i) + 0.5f + 0.5f * static_cast<float>(row));
      const int n = row * perRow + i;
      bags.Box({x, 0.11f + 0.2f * static_cast<float>(row), -d * 0.5f + 0.02f * Wobble(n, 9)},
               {bagWidth * 0.92f, 0.22f, 0.3f}, Shade(kSandbag, 1.0f + 0.06f * Wobble(n, 10)),
               {0.0f, 6.0f * Wobble(n, 11), 0.0f});
    }
  }
  Drawn(root, "Sandbags", {}, bags.Finish());
}

// Uses the same post count and spacing as StandingBarricade, so the stumps stand where the posts
// of the whole wall stood. The wall's height does not matter here.
void DestroyedBarricade(GameObject& root, Vector3 size) {
  const float w = size.x;
  const float d = size.z;
  const int posts = PostCount(w);
  const float span = (w - 0.3f) / static_cast<float>(posts - 1);
  const float left = -w * 0.5f + 0.15f;

  Sketch stumps;
  for (int i = 0; i < posts; ++i) {
    const float x = left + span * static_cast<float>(i);
    // From 0.15 to 0.55 high.
    const float tall = 0.35f + 0.2f * Wobble(i, 12);
    stumps.Box({x, tall * 0.5f, 0.0f}, {0.2f, tall, 0.2f}, kPost,
               {14.0f * Wobble(i, 13), 0.0f, 16.0f * Wobble(i, 14)});
  }
  Drawn(root, "Posts", {}, stumps.Finish());

  Sketch scattered;
  const int planks = (posts - 1) * 3;
  for (int n = 0; n < planks; ++n) {
    // Each plank gets an equal slice of the width and starts from its middle, so the wreck covers
    // the whole wall however the wobble falls.
    const float x = -w * 0.5f + w * (static_cast<float>(n) + 0.5f) / static_cast<float>(planks);
    // From -0.2 to 1 times the depth, so the planks lie mostly on the +z side.
    const float z = d * (0.6f * Wobble(n, 15) + 0.4f);
    // Alternate planks lie 0.04 higher, which keeps neighbours that cross from sharing a plane.
    scattered.Box({x + 0.3f * Wobble(n, 16), 0.05f + 0.04f * static_cast<float>(n % 2), z},
                  {span * (0.6f + 0.3f * Wobble(n, 17)), 0.07f, 0.26f}, kPlankColors[n % 3],
                  {6.0f * Wobble(n, 18), 50.0f * Wobble(n, 19), 0.0f});
  }
  Drawn(root, "Planks", {}, scattered.Finish());

  Sketch bags;
  const int count = std::max(1, static_cast<int>(w / 0.9f));
  for (int i = 0; i < count; ++i) {
    const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    bags.Box({x, 0.1f, d * 0.5f - 0.05f + 0.25f * Wobble(i, 20)}, {0.48f, 0.2f, 0.3f}, kSandbag,
             {0.0f, 40.0f * Wobble(i, 21), 0.0f});
  }
  Drawn(root, "Sandbags", {}, bags.Finish());
}

// Flat ground pieces, each lifted a hair over the one below so they do
// not fight over depth.
constexpr float kLayer = 0.004f;
constexpr Color kSurround{0.25f, 0.37f, 0.22f};
constexpr Color kGround{0.6f, 0.52f, 0.39f};
constexpr Color kLane{0.66f, 0.58f, 0.44f};
constexpr Color kLaneEdge{0.78f, 0.72f, 0.58f};
constexpr Color kRear{0.4f, 0.36f, 0.31f};
constexpr float kLaneWidth = 1.0f;
constexpr float kSurroundSize = 400.0f;

void AddQuad(Mesh& mesh, float minX, float maxX, float minZ, float maxZ, float y, Color color) {
  // An empty or inverted rectangle adds nothing, so callers can pass limits that leave no room,
  // such as a wall standing at the end of the ground.
  if (maxX <= minX || maxZ <= minZ) return;
  // The plane is built around its own centre and so is moved to the rectangle's middle.
  MeshBuilder::Append(mesh, MeshBuilder::Plane(maxX - minX, maxZ - minZ, color),
                      Matrix4x4::Translate({(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}));
}

}  // namespace

platform::Color UnitModels::RobotColor(RobotType kind) { return RobotColorOf(kind); }

UnitModels::Model UnitModels::BuildRobotModel(GameObject& parent, RobotType kind) {
  return Instantiate(parent, RobotShape(kind));
}

UnitModels::Model UnitModels::BuildZombieModel(GameObject& parent, ZombieType kind, SpecialAttack::Kind special) {
  // Units without gear share the list in ZombieShape, which also reports unlisted kinds.
  if (special == SpecialAttack::Kind::None) return Instantiate(parent, ZombieShape(kind));
  // Built once per kind and gear, like the plain figures.
  static std::map<std::pair<ZombieType, SpecialAttack::Kind>, FigureShape> shapes;
  // The kind belongs in the key even for drones, since it decides their colour.
  const auto key = std::make_pair(kind, special);
  auto found = shapes.find(key);
  // The figure is sketched only when the pair is asked for the first time; later units reuse its
  // meshes.
  if (found == shapes.end()) found = shapes.emplace(key, MakeSpecialZombie(kind, special)).first;
  return Instantiate(parent, found->second);
}

// The root is a bare holder at the parent's origin. The meshes depend on `size`, so they belong to
// this one barricade and are not kept for the next.
GameObject& UnitModels::BuildBarricade(GameObject& parent, Vector3 size, bool standing) {
  GameObject& root = Drawn(parent, standing ? "Barricade Model" : "Barricade Wreck", {}, nullptr);
  if (standing) {
    StandingBarricade(root, size);
  } else {
    DestroyedBarricade(root, size);
  }
  return root;
}

GameObject& UnitModels::BuildField(GameObject& parent, const LevelLayout& layout) {
  GameObject& root = Drawn(parent, "Field Model", {}, nullptr);
  const LevelLayout::Ground& g = layout.ground;
  const Vector3 wall = layout.wallPosition;
  // The zombies' side is +z, so the wall's face is at the larger z: a wall at z 2 with a depth of
  // 1 has its back at 1.5 and its face at 2.5.
  const float wallBack = wall.z - layout.wallSize.z * 0.5f;
  const float wallFace = wall.z + layout.wallSize.z * 0.5f;

  Mesh surround;
  // Centred on the root's origin, whatever the layout says, and one layer below zero so the ground
  // lies on top of it.
  AddQuad(surround, -kSurroundSize * 0.5f, kSurroundSize * 0.5f, -kSurroundSize * 0.5f, kSurroundSize * 0.5f, -kLayer,
          kSurround);
  Drawn(root, "Surround", {}, std::make_shared<const Mesh>(std::move(surround)));

  Mesh ground;
  AddQuad(ground, g.minX, g.maxX, g.minZ, g.maxZ, 0.0f, kGround);
  Drawn(root, "Ground Surface", {}, std::make_shared<const Mesh>(std::move(ground)));

  // Every other lane a shade lighter, across the wall's width from its
  // face to the far end, with a pale line down each outer edge.
  Mesh lanes;
  const float laneMinX = wall.x - layout.wallSize.x * 0.5f;
  // Rounds to whole lanes and then stretches them to fill the wall: a width of 7.4 gives 7 lanes
  // of about 1.057. Very narrow walls still get one.
  const int count = std::max(1, static_cast<int>(std::lround(layout.wallSize.x / kLaneWidth)));
  const float width = layout.wallSize.x / static_cast<float>(count);
  // Only lanes 0, 2, 4 and so on are drawn; the ground shows through as the others. With an odd
  // count both outer lanes are light.
  for (int i = 0; i < count; i += 2) {
    const float x = laneMinX + width * static_cast<float>(i);
    AddQuad(lanes, x, x + width, wallFace, g.maxZ, kLayer, kLane);
  }
  for (const float x : {laneMinX, laneMinX + layout.wallSize.x}) {
    // A strip 0.12 wide centred on the edge. Half of it can cover an outer lane, so it needs a
    // layer above the lanes.
    AddQuad(lanes, x - 0.06f, x + 0.06f, wallFace, g.maxZ, 2.0f * kLayer, kLaneEdge);
  }
  Drawn(root, "Lanes", {}, std::make_shared<const Mesh>(std::move(lanes)));

  Mesh rear;
  // Shares the lanes' height without fighting them, because it ends at the wall's back and they
  // begin at its face.
  AddQuad(rear, g.minX, g.maxX, g.minZ, wallBack, kLayer, kRear);
  Drawn(root, "Rear Strip", {}, std::make_shared<const Mesh>(std::move(rear)));
  return root;
}

GameObject& UnitModels::BuildBaseModel(GameObject& parent) {
  // Sketched on the first call; later pads share the mesh.
  static const MeshPtr pad = [] {
    constexpr Color kConcrete{0.56f, 0.57f, 0.6f};
    Sketch sketch;
    // Each disc is narrower than the one below and ends a little higher, at 0.08, 0.091 and 0.097,
    // so the lower ones show as rings.
    sketch.Cylinder({0.0f, 0.04f, 0.0f}, 0.62f, 0.08f, kConcrete)
        .Cylinder({0.0f, 0.085f, 0.0f}, 0.5f, 0.012f, {0.28f, 0.6f, 0.95f})
        .Cylinder({0.0f, 0.09f, 0.0f}, 0.4f, 0.014f, Shade(kConcrete, 1.1f));
    for (int i = 0; i < 4; ++i) {
      // The marks sit at 45, 135, 225 and 315 degrees. The same angle, in degrees, turns each box
      // to face outwards, and 0.56 is the middle of the outer ring between 0.5 and 0.62.
      const float angle = Mathf::PI * (0.25f + 0.5f * static_cast<float>(i));
      sketch.Box({0.56f * Mathf::Sin(angle), 0.09f, 0.56f * Mathf::Cos(angle)}, {0.1f, 0.02f, 0.1f},
                 {0.98f, 0.8f, 0.2f}, {0.0f, 45.0f + 90.0f * static_cast<float>(i), 0.0f});
    }
    return sketch.Finish();
  }();
  return Drawn(parent, "Base Pad", {}, pad);
}

}  // namespace game
