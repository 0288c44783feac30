#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Routine.h"

namespace game {

// Loads the game's scenes from the start-up scene. The start-up has it load
// the game scene at once, so the menus are there from the first frame and
// the terms page, when it is up, stands over them. Until the player has
// answered, no game time passes in that scene: the clock stands at a time
// scale of 0, so neither the stored progress nor the guide, a wave or a
// timer starts behind the page; the answer sets it going. What must wait
// for the answer to send anything waits on PrivacyManager::OnInitialize.
// Should the start-up scene be shown alone, the answer loads the game scene.
class LoadingScenes : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<LoadingScenes> Instance;

  // The scene the answer leads to.
  int gameSceneIndex = 0;
  // Whether the game scene has been asked for.
  bool isInitialized = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // PrivacyManager::OnInitialize: the game scene, unless it is loaded.
  void Init();
  // Outside a frame at once, inside one at the frame's end.
  void LoadLevel(int level);

  // The game's clock is held until the privacy question is answered.
  bool holdingTime() const { return holdingTime_; }

 private:
  platform::Routine HoldTimeUntilAnswered();

  bool holdingTime_ = false;
};

}  // namespace game
