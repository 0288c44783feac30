#pragma once

#include <cstdint>

namespace game {

// The bullet kinds of both sides. The bullet manager inherits it
// (`class BulletManager : public platform::Behaviour, public BulletKinds`), so
// the game names them `BulletManager::BulletType`; units that only pick their
// kind from their stats use BulletKinds directly.
struct BulletKinds {
  enum class BulletType : std::int32_t {
    EnemyBullet = 0,
    PlayerBullet = 1,
    EnemyBullet2 = 2,
    PlayerBullet2 = 3,
  };
};

}  // namespace game
