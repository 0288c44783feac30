/*
 * Money is changed in memory by ChangeMoney, which redraws the text and raises the throttled
 * events, while Pay also puts the new balance in the settings store. The level is the reverse: the
 * store holds the real number and the member is a copy, refreshed by GetLevel and SetLevel. The
 * loading screen is a short animation of its own that waits for no work.
 */
#include "game/economy/Player.h"

#include <cctype>

#include "game/economy/CoinsCounter.h"
#include "game/economy/JsonSaveSystem.h"
#include "game/economy/NumberShortener.h"
#include "game/economy/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

void Player::Awake() {
  Instance = this;
  JsonSaveSystem::Init("");
}

void Player::Start() { GetLevel(); }

void Player::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Player::ChangeMoney(float amount) {
  money = money + amount;
  if (moneyText) moneyText->SetText(NumberShortener::ConvertIntoWriting(money, decimalPlaces));
  // A change inside the throttle window is never reported later: listeners
  // that count amounts miss it on purpose, so a burst of coins saves once.
  const float now = platform::Time::time();
  // After an event at 1.0 s, a change at 1.2 s raises nothing, and one at 1.3 s reports only its
  // own amount.
  if (now - lastInvokeTime > kMoneyEventInterval) {
    // Set before raising, so a listener that changes money again is throttled instead of starting
    // another round of events.
    lastInvokeTime = now;
    OnPlayerMoneyChanged.Raise();
    OnPlayerMoneyChangedAmount.Raise(amount);
  }
}

void Player::Pay(float price) {
  // Goes first, since StoreMoney writes whatever the wallet holds at that moment.
  ChangeMoney(-price);
  StoreMoney();
}

void Player::StoreMoney() const {
  platform::Settings::Store().SetInt(CoinsCounter::kCoinsKey, CoinsCounter::StoredAmount(money));
}

int Player::GetLevel() {
  level = GetLevels();
  return level;
}

int Player::GetLevels() {
  platform::SettingsStore& store = platform::Settings::Store();
  if (store.HasKey(SaveKeys::levelkey)) return store.GetInt(SaveKeys::levelkey);
  // Creating the key makes a later NextLevel count up to 1 instead of taking its fresh-install
  // branch.
  store.SetInt(SaveKeys::levelkey, 0);
  return 0;
}

void Player::SetLevel(int value) {
  level = value;
  platform::Settings::Store().SetInt(SaveKeys::levelkey, value);
}

void Player::NextLevel() {
  platform::SettingsStore& store = platform::Settings::Store();
  // A missing key means a fresh install: it starts at 0, not at 1.
  const int next = store.HasKey(SaveKeys::levelkey) ? store.GetInt(SaveKeys::levelkey) + 1 : 0;
  // Only the store moves on; the `level` member follows at the next GetLevel.
  store.SetInt(SaveKeys::levelkey, next);
}

void Player::SavePlayer() { OnPlayerSaved.Raise(); }

void Player::AdjustSpritePosition() {
  if (!moneyText || !spriteTransform) return;
  int digits = 0;
  for (const char c : moneyText->text()) {
    if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
  }
  // Set from zero, so repeated calls do not add up. "$1.50k" has three digits, so a shift of 10
  // gives x = -30; the other characters do not count.
  spriteTransform->anchoredPosition = {-shiftPerCharacter * static_cast<float>(digits), 0.0f};
}

void Player::LoadingScreen() { StartRoutine(LoadingBar()); }

platform::Routine Player::LoadingBar() {
  if (loadingScreen) loadingScreen->SetActive(true);
  float fill = 0.0f;
  if (fillLoadingImage) fillLoadingImage->SetFillAmount(0.0f);
  co_await platform::EndOfFrame{};
  for (;;) {
    fill += 0.2f;
    // The bar shows 0, 0.2, 0.4, 0.6 and 0.8 for a frame each; the fifth step reaches 1 and closes
    // the screen undrawn.
    if (fill >= 1.0f) break;
    if (fillLoadingImage) fillLoadingImage->SetFillAmount(fill);
    co_await platform::EndOfFrame{};
  }
  if (loadingScreen) loadingScreen->SetActive(false);
}

}  // namespace game
