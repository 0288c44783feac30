/*
 * Builds the physical field of a level from its layout and replaces the one before. Everything
 * made for a level hangs under a single field object, so destroying that object clears the level.
 * Build works outwards from the wall's front face: zombie target, soldier band and the navigation
 * zone behind the wall are measured from it. It then hands the new pieces to the barricade, the
 * bases, the wave generator and the navigation system, and ends by building the mesh.
 */
#include "game/flow/Battlefield.h"

#include <string>

#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/SegmentManager.h"
#include "game/presentation/UnitModels.h"
#include "game/waves/LevelLayout.h"
#include "game/waves/WaveGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"

namespace game {

namespace {

// Takes a world position, even though the marker is a child. That is why the wall's children below
// are given full layout coordinates and not offsets from the wall.
platform::GameObject& Marker(platform::Scene& scene, const char* name, platform::GameObject& parent,
                             platform::Vector3 position) {
  platform::GameObject& marker = scene.CreateObject(name, &parent.transform());
  marker.transform().SetPosition(position);
  return marker;
}

}  // namespace

// Pointers to the wall, wave generator and base spots taken before this call belong to the old
// field; read them again from the members afterwards.
bool Battlefield::Build(const LevelLayout& layout) {
  platform::Scene& scene = gameObject().scene();
  if (field_) scene.Destroy(*field_);
  // The spots were children of the old field, so the list would otherwise keep pointers to
  // destroyed objects.
  baseSpots.clear();

  const platform::Scene::BuildScope scope(scene);
  field_ = &scene.CreateObject("Field", &transform());
  UnitModels::BuildField(*field_, layout);

  platform::GameObject& ground = Marker(scene, "Ground", *field_, {});
  ground.layer = platform::Layers::NameToLayer("Ground");
  auto& groundBox = ground.AddComponent<platform::BoxCollider>();
  const LevelLayout::Ground& g = layout.ground;
  // Centred at y = -0.05 with a height of 0.1, so the collider's top lies exactly at y = 0, the
  // height of the walking surface.
  groundBox.center = {(g.minX + g.maxX) * 0.5f, -0.05f, (g.minZ + g.maxZ) * 0.5f};
  groundBox.size = {g.maxX - g.minX, 0.1f, g.maxZ - g.minZ};
  if (segments) segments->PrepareStrips(g.minX, g.maxX);

  platform::GameObject& wallObject = Marker(scene, "Barricade", *field_, layout.wallPosition);
  // The wall's front, on the side of larger z. With the wall at z = 2 and a depth of 1, the face
  // is at 2.5 and the soldier band runs from 3.3 to 7.5.
  const float face = layout.wallPosition.z + layout.wallSize.z * 0.5f;
  platform::GameObject& standing = Marker(scene, "Barricade Standing", wallObject, layout.wallPosition);
  platform::GameObject& destroyed = Marker(scene, "Barricade Destroyed", wallObject, layout.wallPosition);
  UnitModels::BuildBarricade(standing, layout.wallSize, true);
  UnitModels::BuildBarricade(destroyed, layout.wallSize, false);
  // Both looks stand in the same place, so one must be hidden; a new field starts with an intact
  // wall.
  destroyed.SetActive(false);
  // Walking units keep their centres the mesh's agent radius off the wall, so
  // that is where the zombies that reach it stand.
  const platform::NavMeshBuildSettings navSettings;
  // Uses the radius from the same settings object that is passed to the mesh build below, so
  // target and mesh agree if the default radius changes.
  platform::GameObject& target = Marker(scene, "Zombie Target", wallObject,
                                        {layout.wallPosition.x, 0.0f, face + navSettings.agentRadius});
  platform::GameObject& bandNear =
      Marker(scene, "Soldier Band Near", wallObject, {layout.wallPosition.x, 0.0f, face + kSoldierBandNear});
  platform::GameObject& bandFar =
      Marker(scene, "Soldier Band Far", wallObject, {layout.wallPosition.x, 0.0f, face + kSoldierBandFar});
  auto& wallBox = wallObject.AddComponent<platform::BoxCollider>();
  // The centre is relative to the wall object: lifted by half the height, the box starts at the
  // wall's position and reaches up to its full height.
  wallBox.center = {0.0f, layout.wallSize.y * 0.5f, 0.0f};
  wallBox.size = layout.wallSize;
  wall = &wallObject.AddComponent<BaseWall>();
  wall->normalBase = &standing;
  wall->destroyedBase = &destroyed;
  wall->zombieTarget = &target.transform();
  wall->soldierMinPosition = &bandNear.transform();
  wall->soldierMaxPosition = &bandFar.transform();
  // The same limits as the two band markers, stored as plain z values; change them together.
  wall->soldierMinZ = face + kSoldierBandNear;
  wall->soldierMaxZ = face + kSoldierBandFar;
  // Full health follows the barricade's level.
  if (BaseBarricada::Instance) BaseBarricada::Instance->SetWall(*wall);

  // Spot i takes layout position i, and PlaceBases receives the list in that order, after it is
  // complete.
  for (std::size_t i = 0; i < layout.basePositions.size(); ++i) {
    const std::string name = "Base Spot " + std::to_string(i);
    baseSpots.push_back(&Marker(scene, name.c_str(), *field_, layout.basePositions[i]));
    UnitModels::BuildBaseModel(*baseSpots.back());
  }
  if (baseManager) baseManager->PlaceBases(baseSpots);

  platform::GameObject& left = Marker(scene, "Left Border", *field_, layout.leftBorder);
  platform::GameObject& right = Marker(scene, "Right Border", *field_, layout.rightBorder);
  platform::GameObject& spawnField = Marker(scene, "Spawn Field", *field_, {});
  waveGenerator = &spawnField.AddComponent<WaveGenerator>();
  waveGenerator->leftBorder = &left.transform();
  waveGenerator->rightBorder = &right.transform();
  // The host is a member of the battlefield, not of the field object, so it survives rebuilds and
  // its address stays valid for each new generator.
  waveHost_.baseManager = baseManager;
  waveGenerator->proceduralHost = &waveHost_;
  waveGenerator->statsContainer = statsContainer;

  platform::NavMeshLayout navLayout = layout.ToNavMeshLayout();
  // Marks the full width from the ground's near edge up to the wall's face as a separate area. It
  // must be added before the mesh is built from navLayout.
  navLayout.zones.push_back({g.minX, g.maxX, g.minZ, face, BaseWall::kBehindWallArea});
  platform::NavigationSystem& navigation = platform::NavigationSystem::Of(world());
  // Zombies walk the lanes down to the wall's front line.
  navigation.SetLaneGoal({target.transform().position().z, -1.0f, BaseWall::kZombieAreas});
  // A false result does not bring the old field back: by now it has been destroyed and the new
  // wall, spots and generator are in place.
  return navigation.Build(navLayout, navSettings);
}

}  // namespace game
