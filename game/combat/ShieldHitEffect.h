#pragma once

#include <cstdint>
#include <vector>

#include "game/core/ParticlePoolTag.h"
#include "platform/core/Behaviour.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

// The breakable pieces of a unit's model (a shield, a car), broken off one
// by one with a puff of splinters. Every piece is back when the unit is
// enabled again.
class ShieldHitEffect : public platform::Behaviour {
 public:
  ParticlePoolTag particlePoolTag = ParticlePoolTag::WoodShield;
  // In breaking order.
  std::vector<platform::Transform*> fragments;

  void OnEnable() override;

  // Hides piece n and plays the splinters where it was; nothing for a piece
  // that does not exist.
  void Explode(std::int32_t n);
};

}  // namespace game
