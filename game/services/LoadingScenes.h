#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// Loads the game's scenes from the start-up scene. The start-up has it load
// the game scene at once, so the menus are there from the first frame and
// the terms page, when it is up, stands over them; what must wait for the
// player's answer waits on PrivacyManager::OnInitialize instead. Should the
// start-up scene be shown alone, the answer loads the game scene.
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
};

}  // namespace game
