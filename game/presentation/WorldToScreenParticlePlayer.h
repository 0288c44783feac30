#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

// A plain mover of pooled objects: Spawn puts the next idle copy of the
// template at startPosition, and it travels to the attractor at one world
// unit a second, parking itself once within kArrivalDistance.
class WorldToScreenParticlePlayer : public platform::Behaviour {
 public:
  static constexpr float kSpeed = 1.0f;
  static constexpr float kArrivalDistance = 0.1f;

  platform::Transform* startPosition = nullptr;
  platform::Transform* attractor = nullptr;
  std::string particleTemplate;
  std::int32_t poolSize = 10;
  std::vector<platform::GameObject*> particlePool;

  void Start() override;
  void Update() override;

  // Nothing happens while every copy is on its way.
  void Spawn();
};

}  // namespace game
