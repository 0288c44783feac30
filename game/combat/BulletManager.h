#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "game/combat/BulletPool.h"
#include "game/combat/BulletTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace game {

class BaseUnit;
class Bullet;

// Owns one pool of bullets per bullet kind, hands bullets out and takes them
// back, and plays their muzzle and impact effects. The first instance wins;
// a later one warns and removes itself.
//
// `bullets` is fixed once Awake has run: bulletDictionary points into it.
class BulletManager : public platform::Behaviour, public BulletKinds {
 public:
  static inline platform::InstanceSlot<BulletManager> Instance;
  // Every bullet fired, aimed or not; counters such as the simulator's listen.
  static inline platform::WorldEvent<> OnShot;

  // A pool that runs dry grows by this many bullets.
  static constexpr std::int32_t kPoolGrowth = 10;

  std::vector<BulletPool> bullets;
  std::map<BulletType, BulletPool*> bulletDictionary;
  // Launches of noise arcs so far; odd and even launches bend to opposite
  // sides.
  std::int32_t noiseShotCount = 0;

  void Awake() override;
  void OnDestroy() override;

  // A bullet of `type` leaves `position` and flies at `target`, which takes
  // `damage` when the flight ends.
  void ShootAtTarget(BaseUnit* target, float damage, BulletType type, platform::Vector3 position);
  // A bullet of `bulletType` flies straight from `position` to the point
  // `forward` (a point, not a direction) and deals no damage; `damage` is
  // ignored.
  void ShootAtDirection(float damage, BulletType bulletType, platform::Vector3 position, platform::Vector3 forward);
  // An active bullet at `position`, or nullptr for a kind without a pool.
  Bullet* SpawnFromPool(BulletType type, platform::Vector3 position);
  void AppendPool(BulletType type);
  // Queues and deactivates the bullet, unless the kind has no pool or the
  // bullet already waits in it.
  void ReturnToPool(Bullet& bullet, BulletType type);
  // The muzzle (true) or impact (false) effect of the kind's next effect
  // pair, played at `position`.
  void PlayParticleFromPool(BulletType type, platform::Vector3 position, bool shootingParticle);

  // Raises noiseShotCount and tells the side of that launch: +1 or -1.
  float NextNoiseSide();

 private:
  // A deactivated bullet of the pool's kind, made from its template; nullptr
  // when the template is missing.
  Bullet* MakeBullet(const BulletPool& bulletPool);
  platform::ParticleSystem* MakeParticle(const std::string& templateName);
  BulletPool* FindPool(BulletType type);
};

}  // namespace game
