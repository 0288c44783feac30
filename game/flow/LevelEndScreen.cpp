/*
 * Runs the page shown when a wave ends: it shows the coins earned, lets the player bank them once,
 * plain or doubled by a rewarded ad, and then has the GameManager start the next level. Enabling
 * the page resets its state and starts the Open routine, which fills in the texts and sets open_;
 * until then neither collecting nor doubling does anything. Both ways of collecting end in Bank,
 * where banked_ blocks a second payout. The row of wave markers is drawn last, after a delay.
 */
#include "game/flow/LevelEndScreen.h"

#include <algorithm>
#include <string>

#include "game/economy/CoinsCounter.h"
#include "game/flow/GameManager.h"
#include "game/services/RewardedAdsButton.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveCounter.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveProgressCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

template <typename Clickable>
void SetInteractable(Clickable* button, bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace

void LevelEndScreen::Awake() {
  Instance = this;
  if (collectButton) collectButton->onClick.AddListener([this] { CollectCoins(); });
  // A watched ad can reach DoubleIncome by this button's own event or by the manager's event heard
  // in OnEnable. If both arrive, banked_ makes the second one do nothing.
  if (doubleIncomeButton) {
    doubleIncomeButton->rewardType = RewardedManager::RewardType::CollectDoubleCoins;
    ListenUntilDestroyed(doubleIncomeButton->OnAdWatched, [this] { DoubleIncome(); });
  }
}

// The page is reused from wave to wave, so whatever the last showing left behind is cleared before
// Open starts. levelWin is not reset here but in OnDisable, so a value set before the page is
// enabled survives.
void LevelEndScreen::OnEnable() {
  open_ = false;
  lastWave_ = false;
  banked_ = false;
  shownAmount_ = 0;
  if (doubleIncomeButton) doubleIncomeButton->SetOffered(false);
  SetInteractable(doubleIncomeButton, false);
  if (mapLevelNotice) mapLevelNotice->SetActive(false);
  Listen(RewardedManager::OnRewardedAdShown, [this](RewardedManager::RewardType reward) { DoubleIncome(reward); });
  StartRoutine(Open());
}

void LevelEndScreen::OnDisable() {
  levelWin = false;
  open_ = false;
}

void LevelEndScreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

platform::Routine LevelEndScreen::Open() {
  while (!CoinsCounter::Instance) co_await platform::WaitSeconds{kCounterPollSeconds};
  // The amount is fixed here; banking later uses this number and doesn't read the counter again.
  SetAmountText();
  platform::Log::Info("Level end: {0} coins to collect", shownAmount_);
  lastWave_ = WaveManager::Instance && WaveManager::Instance->wasLastWave();
  OnLevelEnd.Raise(lastWave_);
  SetInteractable(collectButton, true);
  if (percentageText && WaveProgressCounter::Instance) {
    WaveProgressCounter::Instance->WriteProgressText(progressText_);
    percentageText->SetText(progressText_);
  }
  open_ = true;
  // After a map level's last wave the map moves on; the coins can still be
  // collected, so the page never strands the player, but not doubled.
  if (collectScreen) collectScreen->SetActive(!lastWave_);
  if (mapLevelNotice) mapLevelNotice->SetActive(lastWave_);
  if (lastWave_) co_return;
  // The win page opens after this screen; its flag is set by then.
  co_await platform::WaitSeconds{kWaveCounterDelay};
  SetWaveCounter();
}

void LevelEndScreen::SetAmountText() {
  shownAmount_ = CoinsCounter::Instance ? CoinsCounter::Instance->currentLevelAmount : 0;
  if (amountText) amountText->SetText(std::to_string(shownAmount_));
}

void LevelEndScreen::Update() {
  if (doubleIncomeButton) doubleIncomeButton->SetOffered(CanDouble());
}

// Doubling needs coins to double, while a plain collect also works with 0 and still leads on to
// the next level.
bool LevelEndScreen::CanDouble() const {
  return open_ && !banked_ && !lastWave_ && shownAmount_ > 0;
}

void LevelEndScreen::CollectCoins() {
  if (!open_) return;
  Bank(shownAmount_);
}

void LevelEndScreen::DoubleIncome(RewardedManager::RewardType reward) {
  if (reward == RewardedManager::RewardType::CollectDoubleCoins) DoubleIncome();
}

void LevelEndScreen::DoubleIncome() {
  // With 40 coins shown, 80 are banked in a single call, in place of the plain 40 and not on top
  // of it.
  if (CanDouble()) Bank(2 * shownAmount_);
}

void LevelEndScreen::Bank(int value) {
  // Without a counter this returns before banked_ is set, so a later press can still bank.
  if (banked_ || !CoinsCounter::Instance) return;
  banked_ = true;
  CoinsCounter::Instance->BankLevelCoins(value);
  SetInteractable(collectButton, false);
  SetInteractable(doubleIncomeButton, false);
  // The game manager outlives this page, which the next level closes.
  if (GameManager* game = GameManager::Instance) game->Invoke([game] { game->NextLevel(); }, kNextLevelDelay);
}

// One slot per wave of the map level: the waves before the one just played
// won, that one won or lost, the rest to come, in centred rows.
void LevelEndScreen::SetWaveCounter() {
  if (!WaveManager::Instance || lastWave_) return;
  const int index = WaveManager::Instance->currentWaveIndex;
  const int count = static_cast<int>(waveCounter.size());
  const EnemyLevelWaves* level = WaveManager::Instance->PlayingLevel();
  // A missing level, or one without entries, falls back to the number of markers.
  const int waves = level && !level->Entries.empty() ? static_cast<int>(level->Entries.size()) : count;
  // A win has moved the index on to the next wave already.
  const int played = std::clamp(levelWin ? index - 1 : index, 0, std::max(waves - 1, 0));
  // With more waves than markers only the first ones get a slot, though the text still gives the
  // full number.
  const int slots = std::min(waves, count);
  const int perRow = std::max(slotsPerRow, 1);
  for (int k = 0; k < count; ++k) {
    WaveCounter* marker = waveCounter[static_cast<std::size_t>(k)];
    if (!marker) continue;
    marker->gameObject().SetActive(k < slots);
    if (k >= slots) continue;
    const int row = k / perRow;
    // The last row may be shorter and is centred on its own length: 7 slots at 5 per row leave 2
    // in row 1, placed at -0.5 and +0.5 times slotSpacing.
    const int inRow = std::min(perRow, slots - row * perRow);
    if (auto* rect = marker->gameObject().GetComponent<platform::RectTransform>()) {
      rect->anchoredPosition = {(static_cast<float>(k % perRow) - static_cast<float>(inRow - 1) * 0.5f) * slotSpacing,
                                slotsTop - static_cast<float>(row) * slotSpacing};
    }
    if (k < played) {
      marker->Show(WaveCounter::Slot::Won);
    } else if (k > played) {
      marker->Show(WaveCounter::Slot::ToCome);
    } else if (levelWin) {
      marker->PlayAnimation();
    } else {
      marker->WaveFail();
    }
  }
  if (waveText) waveText->SetText("Wave " + std::to_string(played + 1) + " of " + std::to_string(waves));
}

}  // namespace game
