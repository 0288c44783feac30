#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
}

namespace game {

// The save orchestration: one save event and one load event for the whole
// game. Owners of saved state subscribe while they are enabled; each writes
// and reads its own keys. The load runs once, shortly after start; saves
// follow the wave start and end, reported money changes, pause and quit.
class SaveManager : public platform::Behaviour {
 public:
  using SaveManagerDelegate = platform::Event<>;

  static inline platform::WorldLived<SaveManagerDelegate> OnSave;
  static inline platform::WorldLived<SaveManagerDelegate> OnLoad;
  static inline platform::InstanceSlot<SaveManager> Instance;

  static constexpr float kLoadDelay = 0.5f;
  static constexpr float kMoneyRefreshDelay = 0.75f;

  // Covers the scene until the load has run.
  platform::GameObject* loadingScreen = nullptr;
  // Off is a developer setting: nothing is restored, the loading screen
  // stays, and saves write the fresh scene over the stored progress.
  bool load = true;
  // S saves and L loads; read every frame in developer builds only.
#ifdef NDEBUG
  bool developerKeys = false;
#else
  bool developerKeys = true;
#endif

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Raises OnSave, so every owner writes its keys; the flushes they ask for
  // commit once, when the last owner is done. Does nothing while a load is
  // due and has not run: the fresh scene must not replace stored progress.
  void Save();
  // Save on the live manager, for code that has none at hand.
  static void SaveProgress();
  void Load();
  void PlayerChangedMoney(float f);
  void ChangeMoneyZero();

  bool SavesAllowed() const { return loaded_ || !load; }

 private:
  bool loaded_ = false;
};

}  // namespace game
