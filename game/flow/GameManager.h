#pragma once

#include <cstdint>
#include <vector>

#include "game/core/LevelState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class ConfigButton;
class MainMenuManager;

// The one game-state object: the page shown, the lifecycle of a level (start,
// finish after a short delay, back to the menu, preparation of the next
// attempt) and the game events everything else listens to. `gameOver` tells
// every part whether a level is being played. The events, the delay, the page
// state and `gameOver` are LevelState's, so the subsystems below reach them
// without this class; GameManager::OnNextLevel and the rest name the same ones.
class GameManager : public platform::Behaviour, public LevelState {
 public:
  static inline platform::InstanceSlot<GameManager> Instance;

  // A second finish within this many seconds of game time is ignored, so a
  // win and a loss reported together give one result.
  static constexpr float kFinishGuardSeconds = 0.5f;
  static constexpr int kTargetFrameRate = 60;

  platform::Ref<platform::GameObject> LevelwinCanvas;
  platform::Ref<platform::GameObject> LevelEndScreen;
  platform::Ref<platform::GameObject> MainMenuCanvas;
  platform::Ref<platform::GameObject> progressCanvas;
  platform::Ref<platform::GameObject> GameOverCanvas;
  // The red X of a wave in play; it asks (GiveUpConfirm) before giving up.
  platform::Ref<platform::GameObject> playAgainButton;
  // Whether a wave in play shows the X; the first-run guide's wave does not.
  bool giveUpOffered = true;
  platform::Ref<MainMenuManager> mainMenuManager;
  platform::Ref<platform::Text> levelText;
  platform::Ref<ConfigButton> configBtn;
  std::vector<platform::Ref<platform::GameObject>> coinImages;

  bool prepare = false;
  float endTimer = 0.0f;
  std::int32_t levelFailCounter = 0;
  std::int32_t coinIndex = 0;
  std::int32_t lvlMultiplier = 0;
  bool vibration = true;
  const platform::EndOfFrame waitFrame{};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame() override;
  void LevelFinish(bool win) override;
  void NextLevel();
  void SkipLevel();
  void RepeatLevel();
  void PlayAgain();
  void SetPageState(PageState state);
  void Prepare();
  // Tallies coins of the level on CoinsCounter's `currentLevelAmount`, the
  // one level-coin counter; currentLevelCoins() reads it back (0 without one).
  void OnCoinCollect(int amount, bool showImage);
  std::int32_t currentLevelCoins() const;
  void SetMultiply(int amount);
  void OnNoVibration();
  void ChangeSound();
  void DEBUGlevel() { NextLevel(); }

 private:
  void ClearLevelCoins();
  platform::Routine LevelEnd(bool win);
  platform::Routine Preparation();
  platform::Routine Repeat();
  void ShowLevelText();
};

}  // namespace game
