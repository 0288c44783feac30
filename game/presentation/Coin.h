#pragma once

#include <cstdint>

#include "game/presentation/PoolingSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace game {

// A decorative coin: thrown up out of a dying zombie by its Rigidbody, it
// tumbles for a moment and goes back to its coin pool by deactivating. The
// reward it carries is for show; the level's coin count is kept elsewhere.
class Coin : public platform::Behaviour {
 public:
  PoolingSystem::PoolTag tag = PoolingSystem::PoolTag::Coin;
  std::int32_t coinReward = 0;
  float throwSpeed = 4.0f;    // upwards, metres per second
  float spreadSpeed = 1.5f;   // the most it flies sideways, metres per second
  float spinSpeed = 10.0f;    // the most it turns, radians per second
  float lifetime = 1.2f;      // seconds before it returns to its pool

  // Called by the pool once the coin is placed and active.
  void Initialize(std::int32_t reward);

  void OnDisable() override;

 private:
  platform::Routine ReturnAfterLifetime();
};

}  // namespace game
