#pragma once

#include <string>
#include <vector>

#include "game/bases/UnlockedRobotData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

class BaseManager;
class Player;
class RobotUnlockManager;

// Writes a snapshot file of the money and the per-base robot unlocks when
// the game is paused or quits, one file per level number. Nothing in the
// game reads the snapshots back; they are a record for support.
class SaveHelper : public platform::Behaviour {
 public:
  using SaveDelegate = platform::Event<>;

  static inline platform::InstanceSlot<SaveHelper> Instance;
  static inline platform::WorldLived<SaveDelegate> OnLoad;
  static inline platform::WorldLived<SaveDelegate> OnSave;
  static inline platform::WorldLived<SaveDelegate> OnLoadFinished;

  static constexpr const char* kSubFolder = "/Corvane/V0000/";
  // A pause followed at once by a quit writes one snapshot.
  static constexpr float kMinSecondsBetweenSnapshots = 1.0f;

  // Looked up in the scene when missing.
  Player* player = nullptr;
  RobotUnlockManager* robotUnlockManager = nullptr;
  BaseManager* baseManager = nullptr;
  // Engine time of the last snapshot.
  float saveTimer = 0.0f;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void Save();
  // The snapshot's text: record 1 the money, record 8 the unlocks.
  static std::string Snapshot(float money, const std::vector<UnlockedRobotData>& unlockedRobots);

 private:
  void FindMissing();
};

}  // namespace game
