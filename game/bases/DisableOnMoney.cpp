/*
 * Shows or hides the buy hint of one base as wallet, level and menu page events arrive. MoneyCheck
 * decides: it destroys this object if the base is unlocked, hides the hint at once if it cannot be
 * bought, or schedules ShowHint. ShowHint tests the conditions again when the delay is over and is
 * the one place that also looks at the page.
 */
#include "game/bases/DisableOnMoney.h"

#include "game/bases/Base.h"
#include "game/core/LevelState.h"
#include "game/core/MenuState.h"
#include "game/economy/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace game {

namespace {

bool SharesBit(MenuState::PageState page, std::int32_t state) { return (static_cast<std::int32_t>(page) & state) != 0; }

}  // namespace

void DisableOnMoney::OnEnable() {
  Listen(MenuState::OnStateChanged, [this](MenuState::PageState page) {
    if (!showOnlyOnState) return;
    if (SharesBit(page, state)) {
      MoneyCheck();
    } else {
      Hide();
    }
  });
  if (baseToUnlock && baseToUnlock->unlocked) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  MoneyCheck();
  Listen(Player::OnPlayerMoneyChanged, [this] { MoneyCheck(); });
  Listen(LevelState::OnLevelEnd, [this] { MoneyCheck(); });
  Listen(LevelState::OnNextLevel, [this] { Hide(); });
  // Checks made before the wallet settled were ignored; one more once it has.
  const float untilSettled = kStartUpSeconds - platform::Time::unscaledTime();
  // Enabled at 0.2 seconds with a frame of 0.02, the check is due after 0.8 + 0.02 = 0.82 seconds.
  // The extra frame carries it past the mark, since MoneyCheck ignores a call that comes before
  // it.
  if (untilSettled >= 0.0f) Invoke([this] { MoneyCheck(); }, untilSettled + platform::Time::unscaledDeltaTime());
}

void DisableOnMoney::MoneyCheck() {
  if (platform::Time::unscaledTime() < kStartUpSeconds || !baseToUnlock) return;
  if (baseToUnlock->unlocked) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  if (baseToUnlock->CanUpgrade()) {
    Invoke([this] { ShowHint(); }, kShowDelay);
  } else {
    Hide();
  }
}

// Without the restriction any page will do; with it, a missing MenuState counts as the wrong page.
bool DisableOnMoney::OnShownPage() const {
  return !showOnlyOnState || (MenuState::Current && SharesBit(MenuState::Current->currentPage, state));
}

// Half a second late, so the wallet may have changed meanwhile.
void DisableOnMoney::ShowHint() {
  if (!baseToUnlock || baseToUnlock->unlocked || !baseToUnlock->CanUpgrade() || !OnShownPage()) return;
  if (objectToEnable) objectToEnable->SetActive(true);
}

void DisableOnMoney::Hide() {
  if (objectToEnable) objectToEnable->SetActive(false);
}

}  // namespace game
