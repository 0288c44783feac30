#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/RingQueue.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class Coin;

// Keeps the decorative coins and the tagged object pools so that play makes
// few objects. Coin pools grow one coin at a time, object pools ten at a
// time. The first instance wins; a second one removes itself.
class PoolingSystem : public platform::Behaviour {
 public:
  enum class PoolTag : std::int32_t { Coin = 0 };

  struct Pool {
    PoolTag tag = PoolTag::Coin;
    std::string templateName;  // the object template each pooled object is copied from
    std::int32_t size = 0;     // objects made at start-up
  };

  struct CoinPool {
    PoolTag tag = PoolTag::Coin;
    std::string coinTemplate;  // an object template carrying a Coin
    std::int32_t size = 0;
  };

  // Objects added to a pool each time it runs dry.
  static constexpr int kGrowthStep = 10;

  static inline platform::InstanceSlot<PoolingSystem> Instance;

  const platform::EndOfFrame waitForEndOfFrame{};
  std::vector<CoinPool> coinPools;
  std::map<PoolTag, platform::RingQueue<Coin*>> coinPoolDictionary;
  std::vector<Pool> pools;
  // A queue may hold an object that is in use: growth hands out the last
  // object it made and leaves it queued; a spawn that meets it puts it back.
  std::map<PoolTag, platform::RingQueue<platform::GameObject*>> poolDictionary;
  // Exactly the objects of the tag's queue, so a return is queued once.
  std::map<PoolTag, std::unordered_set<platform::GameObject*>> poolHashSet;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Placed, activated and initialised with the reward; nullptr for a tag
  // without a coin pool.
  Coin* SpawnCoinFromPool(PoolTag tag, platform::Vector3 position, std::int32_t coinReward);
  // Coins call this when they are disabled.
  void ReturnCoinToPool(PoolTag tag, platform::GameObject& objectToReturn);

  // Scale 1, placed and activated; nullptr for a tag without a pool.
  platform::GameObject* SpawnObjectFromPool(PoolTag tag, platform::Vector3 position);
  void ReturnToPool(PoolTag tag, platform::GameObject& objectToReturn, bool stayActive);
  // Adds kGrowthStep objects to the tag's queue and returns the last one
  // made; nullptr when the tag has no queue yet.
  platform::GameObject* AppendPool(const Pool& pool);

  // Deactivates and detaches every object waiting in an object queue; runs
  // on each level preparation while this is enabled.
  void DisableAllObjectsInAllPools();

 private:
  platform::Routine FillPools();
  const CoinPool* FindCoinPool(PoolTag tag) const;
  const Pool* FindPool(PoolTag tag) const;
  Coin* MakeCoin(const CoinPool& pool);

};

}  // namespace game
