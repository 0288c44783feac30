#pragma once

namespace platform {
class ParticleSystem;
}  // namespace platform

namespace game {

// The muzzle flash and impact effect that belong to one bullet of a pool.
// The manager owns the effect objects; either may be missing.
struct BulletParticle {
  platform::ParticleSystem* shootingParticle = nullptr;
  platform::ParticleSystem* hitParticle = nullptr;
};

}  // namespace game
