/*
 * Answers a press on a price button with a shake, a sound and a short message. A press that ends
 * without a click is refused at once, while a click just records the wallet and leaves LateUpdate
 * to work out whether coins were spent. Update runs the shake and the message on two separate
 * countdowns, and OnDisable ends both. Say is the one place that fills and shows the box built by
 * Attach.
 */
#include "game/presentation/PurchaseFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/economy/Player.h"
#include "game/core/MenuBump.h"
#include "game/presentation/MenuUi.h"
#include "game/presentation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr platform::Vector2 kMessageSize{420, 64};
constexpr int kMessageFont = 38;
constexpr platform::Color kMessageBack{0.08f, 0.09f, 0.12f, 0.94f};
constexpr platform::Color kMissingColour{1.0f, 0.62f, 0.55f};
constexpr platform::Color kPaidColour{0.55f, 0.95f, 0.6f};

}  // namespace

PurchaseFeedback& PurchaseFeedback::Attach(MenuUi& ui, platform::Button& button, platform::Vector2 messageOffset,
                                           std::function<std::int32_t()> price) {
  platform::GameObject& owner = button.gameObject();
  platform::GameObject& box = ui.Box(owner.name() + " Message", owner, {0.5f, 0.5f}, messageOffset, kMessageSize);
  auto& back = box.AddComponent<platform::Image>();
  back.color = kMessageBack;
  back.sprite = platform::sprites::kRounded;
  // The box may lie over the button, so it must not catch presses meant for it.
  back.raycastTarget = false;
  auto& feedback = owner.AddComponent<PurchaseFeedback>();
  feedback.button = &button;
  feedback.messageBox = &box;
  feedback.message = &ui.Label(box.name() + " Text", box, {0.5f, 0.5f}, {0, 0}, kMessageSize, "", kMessageFont);
  feedback.price = std::move(price);
  box.SetActive(false);
  return feedback;
}

std::string PurchaseFeedback::MissingText(std::int32_t missing) {
  return "Need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
}

std::int32_t PurchaseFeedback::Missing(std::int32_t price) {
  const Player* wallet = Player::Instance;
  // No player counts as an empty wallet, so the whole price is missing.
  const double have = wallet ? static_cast<double>(wallet->money) : 0.0;
  // Rounded up because the wallet holds fractions: a price of 10 with 7.5 coins lacks 2.5 and
  // reports 3.
  const double lack = std::ceil(static_cast<double>(price) - have);
  // Written as a negation so that NaN also ends here and never reaches the integer cast.
  if (!(lack > 0.0)) return 0;
  return static_cast<std::int32_t>(std::min(lack, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

void PurchaseFeedback::OnEnable() {
  rect_ = gameObject().GetComponent<platform::RectTransform>();
  if (rect_) restPosition_ = rect_->anchoredPosition;
  if (!button) return;
  pressToken_ = button->onPressEnded.AddListener([this](bool clicked) {
    if (!clicked) {
      Refuse();
      return;
    }
    clickPending_ = true;
    moneyBefore_ = Player::Instance ? Player::Instance->money : 0.0f;
  });
}

void PurchaseFeedback::OnDisable() {
  if (button) button->onPressEnded.RemoveListener(pressToken_);
  // Puts the control back before it goes idle; otherwise the next OnEnable would record a
  // mid-swing position as the resting one.
  StopShake();
  messageLeft_ = 0.0f;
  clickPending_ = false;
  if (messageBox) messageBox->SetActive(false);
}

void PurchaseFeedback::Refuse() {
  SoundManager::Refused();
  // During a shake the current position is displaced, so a repeated refusal keeps the old resting
  // place and just restarts the time.
  if (rect_ && shakeLeft_ <= 0.0f) restPosition_ = rect_->anchoredPosition;
  shakeLeft_ = kShakeSeconds;
  // Refused for another reason (no soldier to upgrade): the shake alone.
  const std::int32_t missing = price ? Missing(price()) : 0;
  if (missing > 0) Say(MissingText(missing), false);
}

void PurchaseFeedback::Bought(std::int32_t paid) {
  MenuBump::Play(transform());
  Say("-" + std::to_string(paid) + (paid == 1 ? " coin" : " coins"), true);
}

void PurchaseFeedback::Say(const std::string& text, bool good) {
  if (!message || !messageBox) return;
  message->SetText(text);
  message->color = good ? kPaidColour : kMissingColour;
  messageBox->SetActive(true);
  messageLeft_ = kMessageSeconds;
}

void PurchaseFeedback::Update() {
  const float step = platform::Time::unscaledDeltaTime();
  if (shakeLeft_ > 0.0f && rect_) {
    shakeLeft_ = std::max(0.0f, shakeLeft_ - step);
    // Runs from 0 to 1 while the swing fades: 0.4 s at 9 per second is 3.6 swings, and halfway the
    // width is down from 14 to 7 units. At the end the offset is 0.
    const float done = 1.0f - shakeLeft_ / kShakeSeconds;
    const float swing = std::sin(done * kShakeSeconds * kShakesPerSecond * 2.0f * platform::Mathf::PI);
    rect_->anchoredPosition = restPosition_ + platform::Vector2{swing * kShakeWidth * (1.0f - done), 0.0f};
    if (shakeLeft_ <= 0.0f) StopShake();
  }
  if (messageLeft_ > 0.0f) {
    messageLeft_ -= step;
    if (messageLeft_ <= 0.0f && messageBox) messageBox->SetActive(false);
  }
}

void PurchaseFeedback::LateUpdate() {
  if (!clickPending_) return;
  clickPending_ = false;
  const float paid = Player::Instance ? moneyBefore_ - Player::Instance->money : 0.0f;
  // Less than one coin is no purchase, and a wallet that grew gives a negative value. A drop of
  // 9.6 is shown as 10.
  if (paid >= 1.0f) Bought(static_cast<std::int32_t>(std::lround(paid)));
}

void PurchaseFeedback::StopShake() {
  // Without a running shake the control is left alone, as something else may have moved it since
  // restPosition_ was taken.
  if (rect_ && shakeLeft_ > 0.0f) rect_->anchoredPosition = restPosition_;
  shakeLeft_ = 0.0f;
}

}  // namespace game
