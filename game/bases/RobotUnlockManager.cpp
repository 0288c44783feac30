/*
 * Builds the unlock tables, one global and one for each base in the registry, and answers lookups
 * from them. The per-base entries are keyed by the address of the id inside each Base, so they
 * hold only while those bases live. The registry must already list its bases when Awake runs,
 * since a base added later gets no table and reads as locked.
 */
#include "game/bases/RobotUnlockManager.h"

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

void RobotUnlockManager::Awake() {
  if (Instance && Instance != this) {
    // The return leaves the duplicate without tables and keeps Instance on the first manager.
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  if (!baseManager) baseManager = gameObject().scene().FindObjectOfType<BaseManager>();

  for (const BaseID* id : GetBaseIdentifiers()) {
    UnlockTable table;
    for (const RobotType type : kRobotTypes) table[type] = StartsUnlocked(type);
    baseRobotUnlockDictionary.emplace_back(id, std::move(table));
  }
  // A global table that already has entries is kept as it is, and only an empty one takes the
  // start flags.
  if (robotUnlockDictionary.empty()) {
    platform::Log::Info("unlockUpToIndex: {0}", 1);
    for (const RobotType type : kRobotTypes) robotUnlockDictionary[type] = StartsUnlocked(type);
  }
}

void RobotUnlockManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the manager still in use.
  if (Instance == this) Instance = nullptr;
}

bool RobotUnlockManager::IsUnlocked(RobotType type) const {
  const auto found = robotUnlockDictionary.find(type);
  return found != robotUnlockDictionary.end() && found->second;
}

bool RobotUnlockManager::IsUnlocked(const BaseID& baseId, RobotType type) const {
  for (const auto& [id, table] : baseRobotUnlockDictionary) {
    // Addresses are compared, so a copy of an id with equal contents finds nothing.
    if (id != &baseId) continue;
    const auto found = table.find(type);
    return found != table.end() && found->second;
  }
  return false;
}

std::vector<const BaseID*> RobotUnlockManager::GetBaseIdentifiers() const {
  std::vector<const BaseID*> ids;
  if (!baseManager) return ids;
  ids.reserve(baseManager->bases.size());
  for (const Base* base : baseManager->bases) {
    if (base) ids.push_back(&base->baseId);
  }
  return ids;
}

std::vector<UnlockedRobotData> RobotUnlockManager::Save() const {
  std::vector<UnlockedRobotData> records;
  for (const auto& [id, table] : baseRobotUnlockDictionary) {
    for (const auto& [type, unlocked] : table) records.push_back({id, type, unlocked});
  }
  return records;
}

bool RobotUnlockManager::StartsUnlocked(RobotType type) const {
  if (!startUnlocks) return true;
  const auto found = startUnlocks->find(type);
  return found == startUnlocks->end() || found->second;
}

}  // namespace game
