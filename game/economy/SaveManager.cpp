/*
 * Game events, pause and quit all end in Save, which raises OnSave for the owners of stored state
 * to write their keys. Load raises OnLoad and then opens the gate that SavesAllowed checks, so
 * with loading on, saves before that point are dropped, not queued.
 */
#include "game/economy/SaveManager.h"

#include <cmath>

#include "game/core/WaveLoop.h"
#include "game/economy/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/Settings.h"

namespace game {

void SaveManager::Awake() {
  Instance = this;
  if (loadingScreen) loadingScreen->SetActive(true);
}

void SaveManager::OnEnable() {
  Listen(WaveLoop::OnWaveStart, [this] { Save(); });
  Listen(WaveLoop::OnWaveEnd, [this] { Save(); });
  Listen(Player::OnPlayerMoneyChangedAmount, [this](float amount) { PlayerChangedMoney(amount); });
}

void SaveManager::Start() {
  if (!load) return;
  Invoke([this] { Load(); }, kLoadDelay);
  // Runs 0.25 s after the load, so the money text is redrawn from the restored wallet.
  Invoke([this] { ChangeMoneyZero(); }, kMoneyRefreshDelay);
}

void SaveManager::Update() {
  if (!developerKeys) return;
  if (platform::Input::GetKeyDown(platform::KeyCode::S)) Save();
  if (platform::Input::GetKeyDown(platform::KeyCode::L)) Load();
}

void SaveManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void SaveManager::OnApplicationQuit() { Save(); }

void SaveManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SaveManager::Save() {
  if (!SavesAllowed()) {
    platform::Log::Info("Save skipped: the stored progress is not loaded yet");
    return;
  }
  // Has to be alive while OnSave is raised, so that a listener's own store.Save() joins the shared
  // commit.
  const platform::SettingsStore::FlushBatch batch(platform::Settings::Store());
  OnSave.Raise();
}

void SaveManager::SaveProgress() {
  if (Instance) Instance->Save();
}

// Saves asked for while the owners are still restoring would store a half
// restored game, so they are allowed only once every owner is done.
void SaveManager::Load() {
  OnLoad.Raise();
  loaded_ = true;
}

void SaveManager::PlayerChangedMoney(float f) {
  // The zero change from ChangeMoneyZero raises the money events too; ignoring it avoids a save
  // with nothing new in it.
  if (f != 0.0f && !std::isnan(f)) Save();
}

void SaveManager::ChangeMoneyZero() {
  if (Player::Instance) Player::Instance->ChangeMoney(0.0f);
}

}  // namespace game
