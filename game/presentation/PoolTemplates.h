#pragma once

#include <array>
#include <string_view>

namespace platform {
class Scene;
}  // namespace platform

namespace game {

// The object templates the pools copy: the decorative coin and one particle
// effect per particle tag. Their names are the ones data/pools.json uses.
class PoolTemplates {
 public:
  static constexpr std::string_view kCoin = "Coin";
  // In ParticlePool::EnumValues order.
  static constexpr std::array<std::string_view, 8> kParticles = {
      "Particle_bloodImpact",  "Particle_bloodImpact1", "Particle_bloodImpact2", "Particle_Puff",
      "Particle_MetallShield", "Particle_WoodShield",   "Particle_HotDogCar",    "Particle_Glitch"};

  static void Register(platform::Scene& scene);
};

}  // namespace game
