#include "game/services/RewardedAdsButton.h"

#include "game/services/SkipItManager.h"
#include "game/services/AdsManager.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

bool HasTokens() { return SkipItManager::Instance && SkipItManager::Instance->hasSkipIt(); }

}  // namespace

void RewardedAdsButton::Awake() { button = gameObject().GetComponent<platform::Button>(); }

void RewardedAdsButton::OnEnable() {
  Listen(SkipItManager::OnAmountChanged, [this](std::int32_t) { Bind(); });
  Bind();
}

void RewardedAdsButton::Bind() {
  if (!button) return;
  tokenFace_ = HasTokens();
  if (adButton) adButton->SetActive(!tokenFace_);
  if (skipItButton) skipItButton->SetActive(tokenFace_);
  // One listener that reads the face at the press: rebinding at every
  // change of the token count asked the heap for a new listener list.
  if (!listening_) {
    button->onClick.AddListener([this] { tokenFace_ ? UseSkipIt() : ShowRewardedAd(); });
    listening_ = true;
  }
  Update();
}

void RewardedAdsButton::Update() {
  if (!button) return;
  if (tokenFace_) {
    button->SetInteractable(offered_);
    return;
  }
  const bool lastWave = WaveManager::Instance && WaveManager::Instance->wasLastWave();
  const bool loaded = RewardedManager::Instance && RewardedManager::Instance->IsRewardedVideoAvailable();
  button->SetInteractable(offered_ && loaded && !lastWave);
}

void RewardedAdsButton::ShowRewardedAd() {
  if (!offered_) return;
  if (AdsManager::Instance) AdsManager::Instance->ShowReward(rewardType);
  SetInteractable(false);
}

void RewardedAdsButton::UseSkipIt() {
  // Never spend a token the owner could not pay for.
  if (!offered_) return;
  if (SkipItManager::Instance && SkipItManager::Instance->UseSkipIt()) OnAdWatched.Raise();
}

bool RewardedAdsButton::interactable() const { return button && button->interactable(); }

void RewardedAdsButton::SetInteractable(bool value) {
  if (button) button->SetInteractable(value);
}

}  // namespace game
