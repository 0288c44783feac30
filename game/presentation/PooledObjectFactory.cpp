#include "game/presentation/PooledObjectFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

platform::GameObject* PooledObjectFactory::CreateInactive(platform::Scene& scene, std::string_view templateName,
                                                          platform::Transform* parent) {
  // Deactivated inside the build, so no Awake or OnEnable runs until a spawn.
  const platform::Scene::BuildScope scope(scene);
  platform::GameObject* object = scene.Instantiate(templateName, {}, platform::Quaternion::identity(), parent);
  if (object) object->SetActive(false);
  return object;
}

}  // namespace game
