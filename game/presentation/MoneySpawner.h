#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/RingQueue.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

// Queues of objects under string tags, handed out in rotation: the oldest
// object is taken again once every one has been used; the queues never grow.
// The first instance wins; a second one removes itself.
class MoneySpawner : public platform::Behaviour {
 public:
  struct Pool {
    std::string tag;
    std::string templateName;
    std::int32_t size = 0;
  };

  static inline platform::InstanceSlot<MoneySpawner> Instance;

  std::vector<Pool> pools;
  std::map<std::string, platform::RingQueue<platform::GameObject*>, std::less<>> poolDictionary;

  void Awake() override;
  void OnDestroy() override;

  // nullptr for an unknown tag or an empty pool.
  platform::GameObject* SpawnFromPool(const std::string& tag, platform::Vector3 position,
                                      platform::Quaternion rotation);
};

}  // namespace game
