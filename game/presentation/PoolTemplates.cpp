#include "game/presentation/PoolTemplates.h"

#include <string>

#include "game/presentation/Coin.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;

struct EffectLook {
  Color color;
  int emissionCount;
  float duration;
};

// In ParticlePool::EnumValues order, like PoolTemplates::kParticles.
constexpr std::array<EffectLook, 8> kEffectLooks = {{
    {{0.55f, 0.02f, 0.02f}, 12, 0.6f},  // bloodImpact
    {{0.70f, 0.05f, 0.05f}, 16, 0.6f},  // bloodImpact1
    {{0.45f, 0.00f, 0.05f}, 20, 0.8f},  // bloodImpact2
    {{0.85f, 0.85f, 0.85f}, 8, 0.5f},   // Puff
    {{0.70f, 0.72f, 0.75f}, 10, 0.5f},  // MetallShield
    {{0.55f, 0.36f, 0.18f}, 10, 0.5f},  // WoodShield
    {{0.95f, 0.55f, 0.10f}, 24, 1.0f},  // HotDogCar
    {{0.30f, 1.00f, 0.90f}, 14, 0.7f},  // Glitch
}};

void BuildCoin(GameObject& root) {
  // A flat disc; the ball collider takes the widest axis, so it rolls little.
  root.transform().SetLocalScale({0.3f, 0.05f, 0.3f});
  root.AddComponent<platform::SphereCollider>();
  root.AddComponent<platform::Rigidbody>().SetMass(0.05f);
  // A low jump keeps the coin in view of the battle camera.
  root.AddComponent<Coin>().jumpForce = 4.0f;
}

void BuildEffect(GameObject& root, const EffectLook& look) {
  auto& particles = root.AddComponent<platform::ParticleSystem>();
  particles.duration = look.duration;
  particles.startColor = look.color;
  particles.emissionCount = look.emissionCount;
  // Put away as soon as it has played, ready for the next hit.
  particles.stopAction = platform::ParticleSystem::StopAction::Disable;
  root.AddComponent<platform::ParticleSystemRenderer>();
}

}  // namespace

void PoolTemplates::Register(platform::Scene& scene) {
  scene.RegisterTemplate(std::string(kCoin), &BuildCoin);
  for (std::size_t i = 0; i < kParticles.size(); ++i) {
    const EffectLook look = kEffectLooks[i];
    scene.RegisterTemplate(std::string(kParticles[i]), [look](GameObject& root) { BuildEffect(root, look); });
  }
}

}  // namespace game
