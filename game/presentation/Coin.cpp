#include "game/presentation/Coin.h"

#include "game/economy/CoinsCounter.h"
#include "game/presentation/ParticleImagePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace game {

void Coin::Awake() { fullScale_ = transform().localScale(); }

void Coin::OnEnable() {
  transform().SetLocalScale(platform::Vector3::zero());
  platform::Tweens::Scale(transform(), fullScale_, kGrowSeconds).SetEase(platform::Ease::OutBounce);
}

void Coin::Initialize(std::int32_t reward) {
  coinReward = reward;
  if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
    const float rx = platform::Random::Range(-1.0f, 1.0f);
    const float rz = platform::Random::Range(-1.0f, 1.0f);
    const platform::Vector3 jump{rx * jumpForce, jumpForce, rz * jumpForce};
    // Set rather than added: a pooled coin starts each life from rest.
    body->SetVelocity(jump);
    body->SetAngularVelocity(jump);
  }
  StopAllRoutines();
  StartRoutine(CollectAfterDelay());
}

void Coin::CollectMoney(std::int32_t amount) {
  // The flight counts the amount now and changes the count's text as its
  // coins arrive; a scene without flights shows the count at once.
  if (ParticleImagePlayer* flights = ParticleImagePlayer::Instance) {
    flights->CollectMoney(transform(), amount, true);
  } else if (CoinsCounter* counter = CoinsCounter::Instance) {
    counter->CollectCoinsInLevel(amount);
    counter->UpdateCurrentLevelUI();
  }
  gameObject().SetActive(false);
}

void Coin::OnDisable() {
  if (PoolingSystem::Instance) PoolingSystem::Instance->ReturnCoinToPool(tag, gameObject());
}

platform::Routine Coin::CollectAfterDelay() {
  co_await platform::WaitSeconds{collectDelay};
  CollectMoney(coinReward);
}

}  // namespace game
