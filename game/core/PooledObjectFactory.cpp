/*
 * Instantiates a template under a build scope, deactivates the copy and has physics prepare it
 * before the scope closes.
 */
#include "game/core/PooledObjectFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace game {

platform::GameObject* PooledObjectFactory::CreateInactive(platform::Scene& scene, std::string_view templateName,
                                                          platform::Transform* parent) {
  // Deactivated inside the build, so no Awake or OnEnable runs until a spawn.
  const platform::Scene::BuildScope scope(scene);
  platform::GameObject* object = scene.Instantiate(templateName, {}, platform::Quaternion::identity(), parent);
  if (!object) return nullptr;
  object->SetActive(false);
  // Physics is optional: in a world without that system the object is still returned, just without
  // prepared bodies.
  if (platform::PhysicsSystem* physics = scene.world().GetSystem<platform::PhysicsSystem>()) physics->Prepare(*object);
  return object;
}

}  // namespace game
