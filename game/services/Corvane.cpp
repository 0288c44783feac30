/*
 * Passes each reward raised by RewardedManager on to this class's own event, through a single
 * surviving instance.
 */
#include "game/services/Corvane.h"

#include "game/services/RatingOption.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void Corvane::Awake() {
  if (Instance) {
    // Removes only this component, leaving its object in place.
    gameObject().scene().Destroy(*this);
    return;
  }
  Instance = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void Corvane::OnEnable() {
  // A duplicate must not subscribe, or one reward would be raised twice.
  if (Instance != this) return;
  Listen(RewardedManager::OnRewardedAdShown, [this](RewardedManager::RewardType reward) { RewardSuccess(reward); });
}

void Corvane::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Corvane::RewardSuccess(RewardedManager::RewardType reward) { OnRewardedAdShown.Raise(reward); }

void Corvane::ShowRateUs() { RatingOption::ShowRateUs(); }

}  // namespace game
