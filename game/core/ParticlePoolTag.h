#pragma once

#include <cstdint>

namespace game {

// The hit and death effects by kind; ParticlePool keeps one ring of each and
// names this type ParticlePool::ParticlePoolTag.
enum class ParticlePoolTag : std::int32_t {
  bloodImpact = 0,
  bloodImpact1 = 1,
  bloodImpact2 = 2,
  Puff = 3,
  MetallShield = 4,
  WoodShield = 5,
  HotDogCar = 6,
  Glitch = 7
};

}  // namespace game
