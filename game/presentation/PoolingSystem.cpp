/*
 * Lends out pooled coins and plain objects by tag and takes them back, making more when a queue
 * runs dry. Coins live in coinPoolDictionary, filled at once in Awake; other objects live in
 * poolDictionary, filled over several frames by FillPools. poolHashSet mirrors the object queues
 * so that ReturnToPool can tell quickly whether an object is already waiting, and code that
 * changes a queue has to change its set too. A spawn takes from the front and a return adds to the
 * back.
 */
#include "game/presentation/PoolingSystem.h"

#include <algorithm>
#include <utility>

#include "game/combat/CombatEffects.h"
#include "game/core/LevelState.h"
#include "game/presentation/Coin.h"
#include "game/presentation/PoolTags.h"
#include "game/core/PooledObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {


using platform::GameObject;
using platform::Log;

void PoolingSystem::Awake() {
  if (Instance && Instance != this) {
    Log::Warning("Another instance of MoneySpawner already exists!");
    gameObject().scene().Destroy(*this);
    return;
  }
  Instance = this;
  // The event's coins are for show: they carry a reward of 0.
  ListenUntilDestroyed(CombatEffects::OnCoinPicture,
                       [this](platform::Vector3 position) { SpawnCoinFromPool(PoolTag::Coin, position, 0); });
  coinPoolDictionary.clear();
  poolDictionary.clear();
  poolHashSet.clear();
  // Spreads the object pools over later frames, so a tag whose turn has not come yet has no entry,
  // and SpawnObjectFromPool returns nullptr for it with a warning.
  StartRoutine(FillPools());
  for (const CoinPool& pool : coinPools) {
    // The entry exists even for a size of 0, so the first spawn makes a coin on demand instead of
    // failing on an unknown tag.
    platform::RingQueue<Coin*>& queue = coinPoolDictionary[pool.tag];
    for (std::int32_t i = 0; i < pool.size; ++i) {
      Coin* coin = MakeCoin(pool);
      if (!coin) break;
      queue.push_back(coin);
    }
  }
}

void PoolingSystem::OnEnable() {
  Listen(LevelState::OnPrepareLevel, [this] { DisableAllObjectsInAllPools(); });
}


void PoolingSystem::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// One pool per frame, so a long list does not stall the first frame.
platform::Routine PoolingSystem::FillPools() {
  // An index, not an iterator, is carried across the frame wait, and the size is read again each
  // round, so a change to the list between frames does not break the loop.
  for (std::size_t index = 0; index < pools.size(); ++index) {
    const Pool pool = pools[index];
    std::unordered_set<GameObject*>& set = poolHashSet[pool.tag];
    // A second list entry with the same tag adds to the first one's queue.
    platform::RingQueue<GameObject*>& queue = poolDictionary[pool.tag];
    for (std::int32_t i = 0; i < pool.size; ++i) {
      GameObject* object = PooledObjectFactory::CreateInactive(gameObject().scene(), pool.templateName);
      // A template that cannot be copied ends this pool early with what it has; the routine still
      // goes on to the next pool.
      if (!object) break;
      queue.push_back(object);
      set.insert(object);
    }
    co_await waitForEndOfFrame;
  }
}

const PoolingSystem::CoinPool* PoolingSystem::FindCoinPool(PoolTag tag) const {
  // With two entries of one tag the first is found, so growth copies the first entry's template.
  // The pointer leads into coinPools and holds only while that list is unchanged.
  const auto found =
      std::find_if(coinPools.begin(), coinPools.end(), [tag](const CoinPool& pool) { return pool.tag == tag; });
  return found != coinPools.end() ? &*found : nullptr;
}

const PoolingSystem::Pool* PoolingSystem::FindPool(PoolTag tag) const {
  const auto found = std::find_if(pools.begin(), pools.end(), [tag](const Pool& pool) { return pool.tag == tag; });
  return found != pools.end() ? &*found : nullptr;
}

Coin* PoolingSystem::MakeCoin(const CoinPool& pool) {
  platform::Scene& scene = gameObject().scene();
  GameObject* object = PooledObjectFactory::CreateInactive(scene, pool.coinTemplate);
  if (!object) return nullptr;
  Coin* coin = object->GetComponent<Coin>();
  if (!coin) {
    Log::Error("Coin template {0} has no Coin", pool.coinTemplate);
    // Without a Coin the object can be neither queued nor returned, so it is not left behind in
    // the scene.
    scene.Destroy(*object);
    return nullptr;
  }
  // A coin goes back to the pool that made it.
  coin->tag = pool.tag;
  return coin;
}

Coin* PoolingSystem::SpawnCoinFromPool(PoolTag tag, platform::Vector3 position, std::int32_t coinReward) {
  const auto found = coinPoolDictionary.find(tag);
  if (found == coinPoolDictionary.end()) {
    Log::Warning("Coin pool with tag '{0}' doesn't exist.", PoolTags::Name(tag));
    return nullptr;
  }
  platform::RingQueue<Coin*>& queue = found->second;
  Coin* coin = nullptr;
  // A coin leaves the queue while it is out and comes back only through ReturnCoinToPool. If all
  // are out, the pool grows by one coin, which joins the queue on its first return.
  if (!queue.empty()) {
    coin = queue.front();
    queue.pop_front();
  } else {
    Log::Warning("Appending coin pool because it's empty");
    const CoinPool* pool = FindCoinPool(tag);
    // Handed out straight away: left in the queue as well, it would be
    // handed out a second time while still flying.
    coin = pool ? MakeCoin(*pool) : nullptr;
    if (!coin) return nullptr;
  }
  coin->transform().SetPosition(position);
  coin->gameObject().scene().BeginNewLife(coin->gameObject());
  coin->gameObject().SetActive(true);
  // Comes after activation because a pooled object is built inactive and its Awake first runs when
  // it is switched on; the reward is set on a coin that is already awake.
  coin->Initialize(coinReward);
  return coin;
}

void PoolingSystem::ReturnCoinToPool(PoolTag tag, GameObject& objectToReturn) {
  const auto found = coinPoolDictionary.find(tag);
  if (found == coinPoolDictionary.end()) {
    Log::Warning("Pool with tag '{0}' doesn't exist.", PoolTags::Name(tag));
    return;
  }
  Coin* coin = objectToReturn.GetComponent<Coin>();
  platform::RingQueue<Coin*>& queue = found->second;
  // A second return of the same coin is ignored; queued twice, it would be handed to two spawns at
  // once.
  if (!coin || std::find(queue.begin(), queue.end(), coin) != queue.end()) return;
  queue.push_back(coin);
}

GameObject* PoolingSystem::SpawnObjectFromPool(PoolTag tag, platform::Vector3 position) {
  const auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    Log::Warning("Pool with tag '{0}' doesn't exist.", PoolTags::Name(tag));
    return nullptr;
  }
  platform::RingQueue<GameObject*>& queue = found->second;
  std::unordered_set<GameObject*>& set = poolHashSet[tag];
  const Pool* pool = FindPool(tag);
  GameObject* object = nullptr;
  // An object taken from the front leaves the queue and the set together, so a later ReturnToPool
  // sees that it is out and queues it again.
  if (!queue.empty()) {
    object = queue.front();
    queue.pop_front();
    set.erase(object);
  } else {
    Log::Warning("Appending pool because it's empty");
    // Unlike a new coin, the object AppendPool returns also stays in the queue and the set while
    // it is in use.
    object = pool ? AppendPool(*pool) : nullptr;
  }
  // Because of that, the front of the queue can be an active object. It goes to the back, and the
  // pool grows to serve this request with a fresh one.
  if (object && object->activeSelf()) {
    // Still in use: it was the object growth handed out last time.
    queue.push_back(object);
    set.insert(object);
    object = pool ? AppendPool(*pool) : nullptr;
  }
  // Reached with no object when the tag has no list entry to grow from or its template could not
  // be copied.
  if (!object) return nullptr;
  // Undoes the scale the last user may have left; every spawn starts at scale one.
  object->transform().SetLocalScale(platform::Vector3::one());
  object->transform().SetPosition(position);
  object->scene().BeginNewLife(*object);
  object->SetActive(true);
  return object;
}

void PoolingSystem::ReturnToPool(PoolTag tag, GameObject& objectToReturn, bool stayActive) {
  objectToReturn.transform().SetParent(nullptr);
  // Done before the tag is looked up, so an object returned under an unknown tag is still detached
  // and has its active flag set, though no queue takes it.
  objectToReturn.SetActive(stayActive);
  const auto set = poolHashSet.find(tag);
  // Covers a double return as well as an object from growth that never left the queue; queuing
  // either again would let two spawns share it.
  if (set != poolHashSet.end() && set->second.contains(&objectToReturn)) return;
  const auto queue = poolDictionary.find(tag);
  if (queue == poolDictionary.end()) {
    Log::Warning("Pool with tag '{0}' doesn't exist.", PoolTags::Name(tag));
    return;
  }
  queue->second.push_back(&objectToReturn);
  poolHashSet[tag].insert(&objectToReturn);
}

GameObject* PoolingSystem::AppendPool(const Pool& pool) {
  const auto found = poolDictionary.find(pool.tag);
  if (found == poolDictionary.end()) {
    Log::Warning("No pool found for tag {0}", PoolTags::Name(pool.tag));
    return nullptr;
  }
  platform::RingQueue<GameObject*>& queue = found->second;
  std::unordered_set<GameObject*>& set = poolHashSet[pool.tag];
  GameObject* last = nullptr;
  for (int i = 0; i < kGrowthStep; ++i) {
    GameObject* object = PooledObjectFactory::CreateInactive(gameObject().scene(), pool.templateName);
    // If a copy fails midway, the ones already made stay in the pool and the last of them is
    // returned; if the first fails, the result is nullptr.
    if (!object) break;
    queue.push_back(object);
    set.insert(object);
    last = object;
  }
  Log::Info("Pool appended, new size(name): {0}({1})", queue.size(), PoolTags::Name(pool.tag));
  // The newest object sits at the tail, so the other new copies are handed out before its turn
  // comes round.
  return last;
}

void PoolingSystem::DisableAllObjectsInAllPools() {
  // Walks the queued objects of poolDictionary, among them objects from growth that are still in
  // use. Objects taken off a queue and not yet returned are not reached, nor are coins.
  for (auto& [tag, queue] : poolDictionary) {
    for (GameObject* object : queue) {
      // By its own flag: detaching an object that is only hidden by its
      // parent would otherwise wake it up.
      if (object->activeSelf()) object->SetActive(false);
      object->transform().SetParent(nullptr);
    }
  }
}

}  // namespace game
