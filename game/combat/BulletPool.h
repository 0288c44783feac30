#pragma once

#include <cstdint>
#include <string>

#include "game/combat/BulletParticle.h"
#include "game/combat/BulletTypes.h"
#include "platform/core/RingQueue.h"

namespace game {

class Bullet;

// The idle bullets of one kind and the effect pairs they take turns with.
// Templates are object template names; the two particle names are the
// effects each bullet made at start-up gets its own copy of (empty: none).
struct BulletPool {
  BulletKinds::BulletType type = BulletKinds::BulletType::EnemyBullet;
  std::string bulletTemplate;
  std::int32_t size = 0;
  platform::RingQueue<Bullet*> pool;
  std::string shootingParticle;
  std::string hitParticle;
  platform::RingQueue<BulletParticle> particlePool;
};

}  // namespace game
