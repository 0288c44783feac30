/*
 * Ties the pause flag, the time scale and the overlay to the settings panel's open and close
 * events. Pause and Resume change all three together, while the wave events only swap the corner
 * button's look. Whether a wave is being played is asked of LevelState each time, not remembered
 * here.
 */
#include "game/flow/PauseMenu.h"

#include "game/core/LevelState.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/GameSpeed.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game {

void PauseMenu::OnEnable() {
  // The wave events tell only of changes, so an object enabled mid-wave has to ask for the look it
  // starts with.
  ShowPauseLook(WavePlayed());
  Listen(WaveManager::OnWaveStart, [this] { ShowPauseLook(true); });
  Listen(WaveManager::OnWaveEnd, [this] { ShowPauseLook(false); });
  Listen(ConfigButton::OnOpenConfig, [this] {
    if (WavePlayed()) {
      Pause();
    } else if (pauseMenuUI) {
      pauseMenuUI->SetActive(false);
    }
  });
  Listen(ConfigButton::OnCloseConfig, [this] { Resume(); });
}

// The flag and the time scale are the game's, not this object's: a pause
// that goes away with its scene leaves neither behind.
void PauseMenu::OnDestroy() {
  // Leaves the time scale alone when there is no pause to undo.
  if (!isPaused) return;
  isPaused = false;
  platform::Time::SetTimeScale(1.0f);
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (!paused || isPaused || !WavePlayed()) return;
  if (configButton) {
    // This branch does not pause by itself: the pause comes through the listener on OnOpenConfig.
    configButton->OpenConfig(false);
  } else {
    Pause();
  }
}

void PauseMenu::Pause() {
  if (pauseMenuUI) pauseMenuUI->SetActive(true);
  if (pauseText) pauseText->SetText(pauseMessage);
  platform::Time::SetTimeScale(0.0f);
  isPaused = true;
}

void PauseMenu::Resume() {
  if (pauseMenuUI) pauseMenuUI->SetActive(false);
  isPaused = false;
  platform::Time::SetTimeScale(GameSpeed::PlayScale());
}

bool PauseMenu::WavePlayed() { return LevelState::Current && !LevelState::Current->gameOver; }

void PauseMenu::ShowPauseLook(bool pause) const {
  if (pauseButton) pauseButton->SetActive(pause);
  if (configuration) configuration->SetActive(!pause);
}

}  // namespace game
