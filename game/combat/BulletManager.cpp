/*
 * Holds a queue of idle bullets and a queue of effect pairs for each bullet kind. Awake fills
 * them, SpawnFromPool takes a bullet from the front and activates it, and the bullet comes back
 * through ReturnToPool when it is disabled or the wave ends. A queue that runs dry is extended by
 * AppendPool. The dictionary points into the bullets list, so that list must not be resized after
 * Awake.
 */
#include "game/combat/BulletManager.h"

#include <algorithm>

#include "game/combat/Bullet.h"
#include "game/core/WaveLoop.h"
#include "game/core/PooledObjectFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace game {

using platform::Log;
using platform::ParticleSystem;
using platform::Vector3;

void BulletManager::Awake() {
  platform::Scene& scene = gameObject().scene();
  if (Instance && Instance != this) {
    Log::Warning("Another instance of BulletManager already exists!");
    scene.Destroy(*this);
    return;
  }
  Instance = this;
  bulletDictionary.clear();
  for (BulletPool& bulletPool : bullets) {
    for (std::int32_t i = 0; i < bulletPool.size; ++i) {
      Bullet* bullet = MakeBullet(bulletPool);
      // One failure ends the filling of this kind, but the pool is still registered below,
      // possibly empty.
      if (!bullet) break;
      bulletPool.pool.push_back(bullet);
      bullet->bulletParticle = {MakeParticle(bulletPool.shootingParticle), MakeParticle(bulletPool.hitParticle)};
      // The pool's pair and the bullet's name the same two effect objects; either may be null.
      bulletPool.particlePool.push_back(bullet->bulletParticle);
    }
    // Entered only now, so the bullets made above never touch their own pool.
    // A second pool of the same kind is ignored.
    bulletDictionary.emplace(bulletPool.type, &bulletPool);
  }
}

void BulletManager::OnDestroy() {
  // A rejected duplicate passes through here too and must not clear the instance that is in use.
  if (Instance == this) Instance = nullptr;
}

void BulletManager::ShootAtTarget(BaseUnit* target, float damage, BulletType type, Vector3 position) {
  if (Bullet* bullet = SpawnFromPool(type, position)) {
    OnShot.Raise();
    bullet->ShootAtTarget(target, damage);
  }
}

// `forward` is used as the point to fly to, not as a direction: the bullet stops there. The damage
// is ignored because point shots deal none.
void BulletManager::ShootAtDirection(float /*damage*/, BulletType bulletType, Vector3 position, Vector3 forward) {
  if (Bullet* bullet = SpawnFromPool(bulletType, position)) {
    OnShot.Raise();
    bullet->ShootAtPoint(forward);
  }
}

Bullet* BulletManager::SpawnFromPool(BulletType type, Vector3 position) {
  BulletPool* bulletPool = FindPool(type);
  // A kind without a pool fires nothing, and the callers then raise no OnShot.
  if (!bulletPool) return nullptr;
  if (bulletPool->pool.empty()) {
    AppendPool(type);
    // A template that makes no bullets would keep the pool empty for good.
    if (bulletPool->pool.empty()) return nullptr;
  }
  Bullet* bullet = bulletPool->pool.front();
  bulletPool->pool.pop_front();
  // Placed before activation, because OnEnable plays the shooting effect at the bullet's position.
  bullet->transform().SetPositionAndRotation(position, platform::Quaternion::identity());
  bullet->ClearTrail();
  bullet->gameObject().scene().BeginNewLife(bullet->gameObject());
  bullet->gameObject().SetActive(true);
  return bullet;
}

void BulletManager::AppendPool(BulletType type) {
  BulletPool* bulletPool = FindPool(type);
  if (!bulletPool) return;
  for (std::int32_t i = 0; i < kPoolGrowth; ++i) {
    Bullet* bullet = MakeBullet(*bulletPool);
    if (!bullet) return;
    bullet->ClearTrail();
    auto& queue = bulletPool->pool;
    if (std::find(queue.begin(), queue.end(), bullet) == queue.end()) queue.push_back(bullet);
  }
}

void BulletManager::ReturnToPool(Bullet& bullet, BulletType type) {
  BulletPool* bulletPool = FindPool(type);
  if (!bulletPool) return;
  auto& queue = bulletPool->pool;
  if (std::find(queue.begin(), queue.end(), &bullet) != queue.end()) return;
  // Queued before it is deactivated: SetActive(false) runs the bullet's OnDisable, which calls
  // this method again and must find it in the queue. In the other order the bullet would be queued
  // twice and handed out for two shots.
  queue.push_back(&bullet);
  bullet.ClearTrail();
  bullet.gameObject().SetActive(false);
}

void BulletManager::PlayParticleFromPool(BulletType type, Vector3 position, bool shootingParticle) {
  BulletPool* bulletPool = FindPool(type);
  // Pools that only ever grew have no effect pairs.
  if (!bulletPool || bulletPool->particlePool.empty()) return;
  // Pairs go round in turn, taken from the front and put back at the end. With 3 pairs the fourth
  // effect reuses the first, even if that is still playing. A pair lacking the wanted half still
  // moves on.
  const BulletParticle pair = bulletPool->particlePool.front();
  bulletPool->particlePool.pop_front();
  if (ParticleSystem* particle = shootingParticle ? pair.shootingParticle : pair.hitParticle) {
    particle->transform().SetPosition(position);
    particle->gameObject().SetActive(true);
    particle->Play();
  }
  bulletPool->particlePool.push_back(pair);
}

float BulletManager::NextNoiseSide() {
  ++noiseShotCount;
  // The first shot bends to +1, the second to -1, and so on, counted across all callers.
  return noiseShotCount % 2 != 0 ? 1.0f : -1.0f;
}

Bullet* BulletManager::MakeBullet(const BulletPool& bulletPool) {
  platform::Scene& scene = gameObject().scene();
  // Made inactive, so the bullet's OnEnable, with its effect and subscription, waits until
  // SpawnFromPool activates it.
  platform::GameObject* object = PooledObjectFactory::CreateInactive(scene, bulletPool.bulletTemplate, &transform());
  if (!object) return nullptr;
  Bullet* bullet = object->GetComponent<Bullet>();
  if (!bullet) {
    Log::Error("Bullet template {0} has no Bullet", bulletPool.bulletTemplate);
    scene.Destroy(*object);
    return nullptr;
  }
  // ReturnToPool looks up the queue by this value, so it must match the pool the bullet was made
  // for.
  bullet->bulletType = bulletPool.type;
  // Its flight's subscription has room in the event from the start.
  WaveLoop::OnWaveEnd.AddRoom(1);
  return bullet;
}

ParticleSystem* BulletManager::MakeParticle(const std::string& templateName) {
  // An empty name means the kind has no such effect, so nothing is logged.
  if (templateName.empty()) return nullptr;
  platform::Scene& scene = gameObject().scene();
  platform::GameObject* object = PooledObjectFactory::CreateInactive(scene, templateName, &transform());
  if (!object) return nullptr;
  ParticleSystem* particle = object->GetComponent<ParticleSystem>();
  if (!particle) {
    Log::Error("Particle template {0} has no ParticleSystem", templateName);
    // The object is removed so that no useless child stays behind; the null returned below then
    // stands for no effect.
    scene.Destroy(*object);
  }
  return particle;
}

// Null is an ordinary answer for a kind without a pool, and each caller must test for it.
BulletPool* BulletManager::FindPool(BulletType type) {
  const auto found = bulletDictionary.find(type);
  return found == bulletDictionary.end() ? nullptr : found->second;
}

}  // namespace game
