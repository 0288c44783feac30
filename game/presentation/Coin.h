#pragma once

#include <cstdint>

#include "game/presentation/PoolingSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace game {

// A coin popping out of a dying zombie: it grows in with a bounce, jumps off
// in a random direction tumbling, and `collectDelay` seconds later sends its
// coin flight to the level's coin count and goes back to its pool by
// deactivating. Kills
// hand out coins worth 0: the kill's reward was counted when it died.
class Coin : public platform::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.25f;

  PoolingSystem::PoolTag tag = PoolingSystem::PoolTag::Coin;
  std::int32_t coinReward = 0;
  float jumpForce = 10.0f;    // metres per second up; up to as much sideways
  float collectDelay = 2.0f;  // seconds from the jump to the collection

  // The template's scale is the size it grows to.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Called by the pool once the coin is placed and active.
  void Initialize(std::int32_t reward);
  void CollectMoney(std::int32_t amount);

 private:
  platform::Routine CollectAfterDelay();

  platform::Vector3 fullScale_ = platform::Vector3::one();
};

}  // namespace game
