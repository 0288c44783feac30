/*
 * Writes the player's money and the robot unlocks as JSON when the game pauses or quits. Both
 * paths go through Save, which looks up missing objects, applies the time limit, raises OnSave and
 * then builds the text with Snapshot. JsonSaveSystem receives that text together with the
 * subfolder and the player's levels value.
 */
#include "game/bases/SaveHelper.h"

#include "game/bases/BaseID.h"
#include "game/bases/BaseManager.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/economy/JsonSaveSystem.h"
#include "game/economy/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Json.h"

namespace game {

// The newest helper takes the slot, so an older one being destroyed must not clear it.
void SaveHelper::Awake() { Instance = this; }

void SaveHelper::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SaveHelper::OnApplicationPause(bool paused) {
  platform::Log::Info("pause {0}", paused ? "True" : "False");
  if (paused) Save();
}

void SaveHelper::OnApplicationQuit() { Save(); }

void SaveHelper::FindMissing() {
  platform::Scene& scene = gameObject().scene();
  if (!player) player = scene.FindObjectOfType<Player>();
  if (!baseManager) baseManager = scene.FindObjectOfType<BaseManager>();
  if (!robotUnlockManager) robotUnlockManager = scene.FindObjectOfType<RobotUnlockManager>();
}

void SaveHelper::Save() {
  FindMissing();
  const float now = platform::Time::time();
  // After a snapshot at 10.0, a quit at 10.4 returns here, before any event goes out.
  if (now - saveTimer < kMinSecondsBetweenSnapshots) return;
  // Raised before the money and unlocks are read, so what listeners change by then reaches the
  // snapshot.
  OnSave.Raise();
  saveTimer = now;
  const float money = player ? player->money : 0.0f;
  const std::vector<UnlockedRobotData> unlocked =
      robotUnlockManager ? robotUnlockManager->Save() : std::vector<UnlockedRobotData>{};
  JsonSaveSystem::Save(Snapshot(money, unlocked), kSubFolder, Player::GetLevels());
}

std::string SaveHelper::Snapshot(float money, const std::vector<UnlockedRobotData>& unlockedRobots) {
  platform::JsonRecord list = platform::JsonRecord::array();
  for (const UnlockedRobotData& entry : unlockedRobots) {
    platform::JsonRecord id = nullptr;
    // An entry without a base id is still written, with null in its place.
    if (entry.baseId) id = platform::JsonRecord{{"value", entry.baseId->value}};
    list.push_back({{"baseId", id},
                    {"robotType", static_cast<int>(entry.robotType)},
                    {"isUnlocked", entry.isUnlocked}});
  }
  const platform::JsonRecord snapshot{{"1", {{"money", money}}}, {"8", {{"unlockedRobots", list}}}};
  return platform::ToCompactJson(snapshot);
}

}  // namespace game
