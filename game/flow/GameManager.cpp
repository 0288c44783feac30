#include "game/flow/GameManager.h"

#include <string>

#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/MainMenuManager.h"
#include "game/services/CorvAnalytics.h"
#include "game/waves/WaveManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kTweenCapacity = 1250;
constexpr int kSequenceCapacity = 125;

void SetActive(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

// A level given up ends its running wave for good before anything is
// prepared again: left to itself the wave would freeze in place on the menu
// and walk on into the next attempt. On the menu or a result page there is no
// wave to end.
void AbandonLevel(GameManager& manager) {
  const bool playing = !manager.gameOver;
  manager.gameOver = true;
  GameManager::OnLevelEnd.Raise();
  if (playing && WaveManager::Instance) WaveManager::Instance->LeaveWave();
}

}  // namespace

void GameManager::Awake() {
  platform::Application::SetTargetFrameRate(kTargetFrameRate);
  vibration = true;
  if (Instance) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  Current = this;
  gameOver = true;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void GameManager::Start() {
  platform::TweenSystem::Of(world()).SetCapacity(kTweenCapacity, kSequenceCapacity);
  SetPageState(PageState::MainMenu);
  // Kept across scene loads: a load ends the level on the field as giving it
  // up does, while that field still stands, and the new scene's pages start
  // on the menu the way the first load's did.
  ListenUntilDestroyed(world().sceneUnloading(), [this](int) {
    if (!gameOver) AbandonLevel(*this);
  });
  ListenUntilDestroyed(world().sceneLoaded(), [this](int) {
    prepare = false;
    SetPageState(PageState::MainMenu);
  });
}

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (Current == this) Current = nullptr;
}

void GameManager::SetPageState(PageState state) {
  currentPageState = state;
  SetActive(progressCanvas, false);
  SetActive(LevelwinCanvas, false);
  SetActive(LevelEndScreen, false);
  SetActive(GameOverCanvas, false);
  if (configBtn) configBtn->CloseConfig();
  SetActive(playAgainButton, false);

  switch (state) {
    case PageState::MainMenu:
      lvlMultiplier = 0;
      gameOver = true;
      if (mainMenuManager) mainMenuManager->ActivateMenu(true);
      SetActive(MainMenuCanvas, true);
      if (!prepare) {
        Prepare();
        prepare = true;
      }
      break;
    case PageState::Play: {
      if (mainMenuManager) mainMenuManager->ActivateMenu(false);
      SetActive(playAgainButton, giveUpOffered);
      const int level = Player::GetLevels();
      CorvAnalytics::LevelStart(std::to_string(level), level);
      prepare = false;
      ClearLevelCoins();
      SetActive(progressCanvas, true);
      gameOver = false;
      ShowLevelText();
      break;
    }
    case PageState::LevelWin:
      if (mainMenuManager) mainMenuManager->ActivateMenu(false);
      SetActive(MainMenuCanvas, false);
      SetActive(LevelEndScreen, true);
      SetActive(LevelwinCanvas, true);
      break;
    case PageState::GameOver:
      if (mainMenuManager) mainMenuManager->ActivateMenu(false);
      SetActive(MainMenuCanvas, false);
      SetActive(LevelEndScreen, true);
      SetActive(progressCanvas, true);
      SetActive(GameOverCanvas, true);
      break;
  }
}

void GameManager::StartGame() {
  ClearLevelCoins();
  OnNextLevel.Raise();
  SetPageState(PageState::Play);
}

void GameManager::LevelFinish(bool win) {
  if (gameOver) return;
  const float now = platform::Time::time();
  if (now - endTimer < kFinishGuardSeconds) return;
  endTimer = now;
  gameOver = true;
  // Before the wave-end save, which then stores the coins as waiting.
  if (CoinsCounter::Instance) CoinsCounter::Instance->LevelEnded();
  // The level is decided: leaving it now would open the menu under a result
  // page that is still on its way.
  SetActive(playAgainButton, false);
  OnLevelEnd.Raise();
  StartRoutine(LevelEnd(win));
}

platform::Routine GameManager::LevelEnd(bool win) {
  co_await platform::WaitSeconds{LevelEndDelay};
  if (win) {
    Player::NextLevel();
    // Stored at once: a game stopped on the result page keeps the level.
    SaveManager::SaveProgress();
    platform::Haptics::Play(platform::HapticPreset::Success);
    levelFailCounter = 0;
    OnLevelWin.Raise();
    SetPageState(PageState::LevelWin);
  } else {
    OnLevelFail.Raise();
    SetPageState(PageState::GameOver);
    ++levelFailCounter;
  }
}

void GameManager::NextLevel() {
  // Only a won level is complete. After a loss the player goes back to the
  // same level, whose failure the wave has reported already; reporting the
  // level before it as complete again would count it twice.
  if (currentPageState == PageState::LevelWin) {
    const int finished = Player::GetLevels() - 1;
    CorvAnalytics::LevelComplete(std::to_string(finished), finished, finished);
  }
  prepare = true;
  StartRoutine(Preparation());
  SetPageState(PageState::MainMenu);
}

void GameManager::Prepare() {
  StartRoutine(Preparation());
  ShowLevelText();
}

// Two frame ends: the first lets this frame's tweens finish their step before
// they are killed, the second lets everything that reacted settle before the
// scene is reset.
platform::Routine GameManager::Preparation() {
  co_await waitFrame;
  platform::TweenSystem::Of(world()).KillAll(false);
  co_await waitFrame;
  OnPrepareLevel.Raise();
  ShowLevelText();
}

void GameManager::SkipLevel() {
  levelFailCounter = 0;
  CorvAnalytics::CustomEvent("SkipLevel", static_cast<float>(Player::GetLevels()));
  Player::NextLevel();
  OnLevelEnd.Raise();
  NextLevel();
}

void GameManager::RepeatLevel() {
  platform::TweenSystem::Of(world()).KillAll(false);
  CorvAnalytics::CustomEvent("RepeatLevel", static_cast<float>(Player::GetLevels()));
  StartRoutine(Repeat());
}

platform::Routine GameManager::Repeat() {
  AbandonLevel(*this);
  co_await waitFrame;
  OnPrepareLevel.Raise();
  SetPageState(PageState::MainMenu);
}

void GameManager::PlayAgain() {
  AbandonLevel(*this);
  OnPrepareLevel.Raise();
  const int level = Player::GetLevels();
  CorvAnalytics::LevelFail("Play again" + std::to_string(level), level, level);
  SetPageState(PageState::MainMenu);
}

void GameManager::OnCoinCollect(int amount, bool showImage) {
  if (showImage && !coinImages.empty()) {
    const auto count = static_cast<int>(coinImages.size());
    SetActive(coinImages[static_cast<std::size_t>(((coinIndex % count) + count) % count)], true);
    ++coinIndex;
  }
  if (amount == 0) return;
  if (CoinsCounter::Instance) CoinsCounter::Instance->currentLevelAmount += amount;
  OnCollectCoin.Raise();
  if (gameOver) platform::Haptics::Play(platform::HapticPreset::RigidImpact);
}

std::int32_t GameManager::currentLevelCoins() const {
  return CoinsCounter::Instance ? CoinsCounter::Instance->currentLevelAmount : 0;
}

void GameManager::ClearLevelCoins() {
  if (CoinsCounter::Instance) CoinsCounter::Instance->currentLevelAmount = 0;
}

void GameManager::SetMultiply(int amount) {
  if (lvlMultiplier < amount) lvlMultiplier = amount;
}

void GameManager::OnNoVibration() {
  if (vibration) {
    vibration = false;
    platform::Haptics::SetEnabled(false);
  } else {
    vibration = true;
    platform::Haptics::SetEnabled(true);
    platform::Haptics::Play(platform::HapticPreset::Success);
  }
}

void GameManager::ChangeSound() {
  platform::AudioListener::SetVolume(platform::AudioListener::volume() < 0.5f ? 1.0f : 0.0f);
}

void GameManager::ShowLevelText() {
  if (levelText) levelText->SetText("Level " + std::to_string(Player::GetLevels() + 1));
}

}  // namespace game
