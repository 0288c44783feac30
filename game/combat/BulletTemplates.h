#pragma once

#include <array>
#include <string_view>

namespace platform {
class Scene;
}  // namespace platform

namespace game {

// The object templates of the four bullet kinds and of their muzzle and
// impact effects. Each array is in BulletType order (EnemyBullet,
// PlayerBullet, EnemyBullet2, PlayerBullet2).
class BulletTemplates {
 public:
  static constexpr std::array<std::string_view, 4> kBullets = {"Bullet_EnemyBullet", "Bullet_PlayerBullet",
                                                               "Bullet_EnemyBullet2", "Bullet_PlayerBullet2"};
  static constexpr std::array<std::string_view, 4> kMuzzleParticles = {
      "Particle_Muzzle_EnemyBullet", "Particle_Muzzle_PlayerBullet", "Particle_Muzzle_EnemyBullet2",
      "Particle_Muzzle_PlayerBullet2"};
  static constexpr std::array<std::string_view, 4> kHitParticles = {
      "Particle_Hit_EnemyBullet", "Particle_Hit_PlayerBullet", "Particle_Hit_EnemyBullet2",
      "Particle_Hit_PlayerBullet2"};

  static void Register(platform::Scene& scene);
};

}  // namespace game
