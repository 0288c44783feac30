/*
 * Hands out pooled objects by tag, all created up front in Awake. Each tag has a ring: a spawn
 * takes the front object and puts it straight back at the end, so nothing needs returning and the
 * object spawned longest ago is reused first, even if still active.
 */
#include "game/presentation/MoneySpawner.h"

#include "game/core/PooledObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

using platform::GameObject;
using platform::Log;

void MoneySpawner::Awake() {
  platform::Scene& scene = gameObject().scene();
  if (Instance && Instance != this) {
    Log::Warning("Another instance of MoneySpawner already exists!");
    scene.Destroy(*this);
    return;
  }
  Instance = this;
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    platform::RingQueue<GameObject*>& queue = poolDictionary[pool.tag];
    for (std::int32_t i = 0; i < pool.size; ++i) {
      GameObject* object = PooledObjectFactory::CreateInactive(scene, pool.templateName);
      // The queue stays in the dictionary however few objects were made, so a spawn from it
      // reports an empty pool, not an unknown tag.
      if (!object) break;
      queue.push_back(object);
    }
  }
}

void MoneySpawner::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the live instance.
  if (Instance == this) Instance = nullptr;
}

GameObject* MoneySpawner::SpawnFromPool(const std::string& tag, platform::Vector3 position,
                                        platform::Quaternion rotation) {
  const auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    Log::Warning("Pool with tag '{0}' doesn't exist.", tag);
    return nullptr;
  }
  platform::RingQueue<GameObject*>& queue = found->second;
  if (queue.empty()) {
    Log::Warning("Pool with tag '{0}' is empty.", tag);
    return nullptr;
  }
  GameObject* object = queue.front();
  queue.pop_front();
  // Placed before activation, so code run on enabling sees the new position.
  object->transform().SetPositionAndRotation(position, rotation);
  object->scene().BeginNewLife(*object);
  object->SetActive(true);
  queue.push_back(object);
  return object;
}

}  // namespace game
