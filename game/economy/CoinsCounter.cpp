/*
 * Moves a level's coins from `currentLevelAmount` through `pendingAmount` into the Player's
 * wallet, and mirrors the wallet and the waiting coins in the settings store. LevelEnded must run
 * before the wave-end save, and BankLevelCoins ends the wait. Save, load and prepare-level events
 * drive the storage and the reset; without a Player, saving and loading do nothing.
 */
#include "game/economy/CoinsCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/InterfaceSounds.h"
#include "game/core/LevelState.h"
#include "game/economy/NumberShortener.h"
#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void CoinsCounter::Awake() {
  Instance = this;
}

void CoinsCounter::OnEnable() {
  Listen(SaveManager::OnSave, [this] { SaveCoins(); });
  Listen(SaveManager::OnLoad, [this] { LoadCoins(); });
  Listen(LevelState::OnPrepareLevel, [this] { PrepareLevel(); });
}

void CoinsCounter::OnDestroy() {
  // A newer counter may have taken the slot since Awake; it must not be cleared by the old one.
  if (Instance == this) Instance = nullptr;
}

void CoinsCounter::CollectCoinsInLevel(std::int32_t value) {
  currentLevelAmount += value;
  InterfaceSounds::OnEarnMoney.Raise();
}

void CoinsCounter::CollectCoins(std::int32_t value) {
  if (Player::Instance) Player::Instance->ChangeMoney(static_cast<float>(value));
  InterfaceSounds::OnEarnMoney.Raise();
  // The wallet has changed by now, so listeners to the flight and to OnCoinsChanged see the new
  // balance.
  if (value > 0) RequestBankingFlight(static_cast<float>(value));
  OnCoinsChanged.Raise();
}

// A negative total counts as nothing waiting, in line with the tests for more than 0 when banking
// and saving.
void CoinsCounter::LevelEnded() { pendingAmount = std::max(currentLevelAmount, 0); }

void CoinsCounter::BankLevelCoins(std::int32_t value) {
  const bool waiting = pendingAmount > 0;
  // Cleared before the wallet changes: a save made during CollectCoins would otherwise store the
  // raised wallet and the waiting coins together, and the next load would bank them again.
  pendingAmount = 0;
  CollectCoins(value);
  // Nothing moved the wallet, so no save follows: the wait is cleared here.
  if (waiting && value == 0) SaveManager::SaveProgress();
}

void CoinsCounter::UpdateCurrentLevelUI() {
  if (collectedText) {
    collectedText->SetText(NumberShortener::ConvertIntoWriting(static_cast<float>(currentLevelAmount), 2));
  }
}

void CoinsCounter::SaveCoins() {
  if (!Player::Instance) return;
  Player::Instance->StoreMoney();
  platform::SettingsStore& store = platform::Settings::Store();
  if (pendingAmount > 0) {
    // The key exists only while coins wait, since LoadCoins takes its presence as a banking left
    // to finish.
    store.SetInt(kPendingCoinsKey, pendingAmount);
  } else if (store.HasKey(kPendingCoinsKey)) {
    store.DeleteKey(kPendingCoinsKey);
  }
  platform::Log::Info("SAVE MONEY {0}", StoredAmount(Player::Instance->money));
  store.Save();
}

void CoinsCounter::LoadCoins() {
  if (!Player::Instance) return;
  platform::SettingsStore& store = platform::Settings::Store();
  Player::Instance->money = static_cast<float>(store.GetInt(kCoinsKey, 0));
  if (store.HasKey(kPendingCoinsKey)) {
    // The wallet and the cleared wait go to the file in one commit, so the
    // coins are banked exactly once even if this start is cut short too.
    const std::int32_t waiting = store.GetInt(kPendingCoinsKey, 0);
    if (waiting > 0) {
      Player::Instance->money += static_cast<float>(waiting);
      platform::Log::Info("Banked {0} coins of the last wave, left on the level-end screen", waiting);
    } else {
      platform::Log::Warning("Stored waiting coins {0} are not a count; dropped", waiting);
    }
    Player::Instance->StoreMoney();
    store.DeleteKey(kPendingCoinsKey);
    store.Save();
  }
  // The balance was assigned directly above, so a change of zero takes it through the wallet's own
  // change path without altering the amount.
  Player::Instance->ChangeMoney(0.0f);
}

void CoinsCounter::PrepareLevel() {
  currentLevelAmount = 0;
  if (collectedText) collectedText->SetText("0");
  // Zero coins start no flight, but the earn sound and OnCoinsChanged are still raised. NextLevel
  // resets the same count without either.
  CollectCoins(0);
}

void CoinsCounter::NextLevel() {
  currentLevelAmount = 0;
  if (collectedText) collectedText->SetText("0");
}

void CoinsCounter::RequestBankingFlight(float value) {
  // Written as a negation so NaN is turned away along with amounts below 1.
  if (!(value >= 1.0f)) return;
  // The cap is tested as a float, so a huge amount never reaches the int cast: 12.7 gives 12
  // images, 3000 gives 50.
  OnBankingFlight.Raise(value >= static_cast<float>(kMaxFlightParticles) ? kMaxFlightParticles
                                                                         : static_cast<std::int32_t>(value));
}

std::int32_t CoinsCounter::StoredAmount(float money) {
  // A wallet past int32 (or not a number) must not wrap into a stray value.
  constexpr float kTwoTo31 = 2147483648.0f;
  // NaN fails both comparisons below and would reach the cast, so it is caught first. An ordinary
  // 1250.9 is stored as 1250.
  if (std::isnan(money)) return 0;
  if (money >= kTwoTo31) return std::numeric_limits<std::int32_t>::max();
  if (money <= -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(money);
}

}  // namespace game
