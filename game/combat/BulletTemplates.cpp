#include "game/combat/BulletTemplates.h"

#include <memory>
#include <string>

#include "game/combat/Bullet.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using ShootType = Bullet::ShootType;

constexpr const char* kBulletShader = "Unit";

struct BulletLook {
  Color color;
  bool round;  // a ball that arcs, else a slug that flies nose first
  float size;
  ShootType shootType;
  float speed;  // see Bullet::speed for its meaning per shape
  float shootingHeight;
};

// In BulletType order. Player shots fly up the field (+z) in straight
// lines; enemy shots come back down it, where a straight flight would end
// at once, so theirs arc.
constexpr std::array<BulletLook, 4> kLooks = {{
    {{0.45f, 1.0f, 0.35f}, true, 0.22f, ShootType::WithNoise, 0.8f, 0.6f},   // EnemyBullet
    {{1.0f, 0.86f, 0.25f}, false, 0.12f, ShootType::Straight, 45.0f, 2.0f},  // PlayerBullet
    {{0.75f, 0.35f, 1.0f}, true, 0.3f, ShootType::Parabolic, 2.5f, 2.0f},    // EnemyBullet2
    {{1.0f, 0.45f, 0.15f}, false, 0.18f, ShootType::Straight, 70.0f, 2.0f},  // PlayerBullet2
}};

std::shared_ptr<const platform::Mesh> MeshOf(const BulletLook& look) {
  if (look.round) return std::make_shared<const platform::Mesh>(platform::MeshBuilder::Sphere(look.size * 0.5f, 8, 5));
  // The capsule stands along y; laid along z it points where it flies.
  platform::Mesh slug;
  platform::MeshBuilder::Append(
      slug, platform::MeshBuilder::Capsule(look.size * 0.5f, look.size * 4.0f, 6),
      platform::Matrix4x4::Rotate(platform::Quaternion::Euler(90.0f, 0.0f, 0.0f)));
  return std::make_shared<const platform::Mesh>(std::move(slug));
}

void BuildBullet(GameObject& root, const BulletLook& look, const std::shared_ptr<const platform::Mesh>& mesh) {
  root.AddComponent<platform::MeshFilter>().sharedMesh = mesh;
  auto& renderer = root.AddComponent<platform::MeshRenderer>();
  renderer.materials.emplace_back(kBulletShader);
  renderer.materials.back().SetColor("_Color", look.color);

  auto& trail = root.AddComponent<platform::TrailRenderer>();
  trail.startWidth = look.size;
  trail.startColor = look.color;
  trail.endColor = Color(look.color.r, look.color.g, look.color.b, 0.0f);

  auto& bullet = root.AddComponent<Bullet>();
  bullet.shootType = look.shootType;
  bullet.speed = look.speed;
  bullet.shootingHeight = look.shootingHeight;
  bullet.trail = &trail;
}

void BuildEffect(GameObject& root, Color color, int emissionCount, float duration) {
  auto& particles = root.AddComponent<platform::ParticleSystem>();
  particles.duration = duration;
  particles.startColor = color;
  particles.emissionCount = emissionCount;
  // Put away once played; the manager activates it again for the next shot.
  particles.stopAction = platform::ParticleSystem::StopAction::Disable;
  root.AddComponent<platform::ParticleSystemRenderer>();
}

}  // namespace

void BulletTemplates::Register(platform::Scene& scene) {
  for (std::size_t i = 0; i < kLooks.size(); ++i) {
    const BulletLook look = kLooks[i];
    const std::shared_ptr<const platform::Mesh> mesh = MeshOf(look);
    scene.RegisterTemplate(std::string(kBullets[i]), [look, mesh](GameObject& root) { BuildBullet(root, look, mesh); });
    const Color flash = Color::Lerp(look.color, Color::white(), 0.5f);
    scene.RegisterTemplate(std::string(kMuzzleParticles[i]),
                           [flash](GameObject& root) { BuildEffect(root, flash, 4, 0.15f); });
    scene.RegisterTemplate(std::string(kHitParticles[i]),
                           [look](GameObject& root) { BuildEffect(root, look.color, 8, 0.35f); });
  }
}

}  // namespace game
