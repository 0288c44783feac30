#include "game/presentation/Coin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Coin::Initialize(std::int32_t reward) {
  coinReward = reward;
  if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
    const platform::Vector2 side = platform::Random::InsideUnitCircle() * spreadSpeed;
    body->SetVelocity({side.x, throwSpeed, side.y});
    body->SetAngularVelocity(platform::Random::InsideUnitSphere() * spinSpeed);
  }
  StopAllRoutines();
  StartRoutine(ReturnAfterLifetime());
}

void Coin::OnDisable() {
  if (PoolingSystem::Instance) PoolingSystem::Instance->ReturnCoinToPool(tag, gameObject());
}

platform::Routine Coin::ReturnAfterLifetime() {
  co_await platform::WaitSeconds{lifetime};
  gameObject().SetActive(false);
}

}  // namespace game
