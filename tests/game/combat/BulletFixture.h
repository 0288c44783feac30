#pragma once

#include <string>
#include <vector>

#include "ZombieFixture.h"
#include "game/combat/BaseUnit.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace combat_testing {

// One hit a DummyTarget took.
struct Hit {
  float damage = 0.0f;
  int frame = 0;
};

// A unit that only writes down what reaches it, into lists the test owns,
// so they outlive the unit.
class DummyTarget : public game::BaseUnit {
 public:
  std::vector<Hit>* hits = nullptr;
  float* predicted = nullptr;

  void TakeDamage(float dmg, platform::Vector3 /*position*/) override {
    hits->push_back({dmg, platform::Time::frameCount()});
  }
  void PreDamage(float dmg) override { *predicted += dmg; }
  void CancelPreDamage(float dmg) override { *predicted -= dmg; }
};

// A bullet manager with pools of player and enemy bullets, both copied from
// one test template whose flight the test chooses, next to the real zombies
// of ZombieFixture. One frame has run, so shots fired between frames see a
// frame time.
class BulletFixture : public ZombieFixture {
 protected:
  using BulletType = game::BulletManager::BulletType;
  using ShootType = game::Bullet::ShootType;
  using DamageType = game::Bullet::DamageType;

  struct Look {
    ShootType shootType = ShootType::Straight;
    float speed = 45.0f;
    DamageType damageType = DamageType::Normal;
  };

  static constexpr const char* kTemplate = "TestBullet";
  static constexpr const char* kMuzzle = "TestMuzzle";
  static constexpr const char* kImpact = "TestImpact";

  void SetUp() override {
    ZombieFixture::SetUp();
    scene().RegisterTemplate(kMuzzle, [](platform::GameObject& root) {
      root.AddComponent<platform::ParticleSystem>().playOnAwake = false;
    });
    scene().RegisterTemplate(kImpact, [](platform::GameObject& root) {
      root.AddComponent<platform::ParticleSystem>().playOnAwake = false;
    });
    Frames(1);
  }

  // The manager, with `size` bullets of each kind made at start.
  game::BulletManager& Manager(Look look, int size = 10) {
    scene().RegisterTemplate(kTemplate, [look](platform::GameObject& root) {
      auto& trail = root.AddComponent<platform::TrailRenderer>();
      auto& bullet = root.AddComponent<game::Bullet>();
      bullet.shootType = look.shootType;
      bullet.speed = look.speed;
      bullet.damageType = look.damageType;
      bullet.trail = &trail;
    });
    const platform::Scene::BuildScope scope(scene());
    manager = &Create("BulletManager").AddComponent<game::BulletManager>();
    for (const BulletType type : {BulletType::PlayerBullet, BulletType::EnemyBullet}) {
      game::BulletPool pool;
      pool.type = type;
      pool.bulletTemplate = kTemplate;
      pool.size = size;
      pool.shootingParticle = kMuzzle;
      pool.hitParticle = kImpact;
      manager->bullets.push_back(pool);
    }
    return *manager;
  }

  DummyTarget& Target(platform::Vector3 position) {
    DummyTarget& target = Create("target").AddComponent<DummyTarget>();
    target.hits = &hits;
    target.predicted = &predicted;
    target.transform().SetPosition(position);
    return target;
  }

  game::BulletPool& Pool(BulletType type = BulletType::PlayerBullet) { return *manager->bulletDictionary.at(type); }

  // Bullets of the manager that are out flying.
  std::vector<game::Bullet*> Flying() const {
    std::vector<game::Bullet*> out;
    for (const platform::Transform* child : manager->transform().children()) {
      auto* bullet = child->gameObject().GetComponent<game::Bullet>();
      if (bullet && child->gameObject().activeSelf()) out.push_back(bullet);
    }
    return out;
  }

  // Fires through the manager and returns the bullet it took.
  game::Bullet& Fire(game::BaseUnit& target, float damage, platform::Vector3 muzzle = {}) {
    EXPECT_FALSE(Pool().pool.empty());
    game::Bullet& next = *Pool().pool.front();
    manager->ShootAtTarget(&target, damage, BulletType::PlayerBullet, muzzle);
    return next;
  }

  game::BulletManager* manager = nullptr;
  std::vector<Hit> hits;
  float predicted = 0.0f;
};

}  // namespace combat_testing
