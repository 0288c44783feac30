#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ParticlePoolTag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/RingQueue.h"
#include "platform/core/Vector3.h"

namespace platform {
class Material;
class ParticleSystem;
}  // namespace platform

namespace game {

// Hit and death effects by tag. Each tag keeps a fixed ring of effects that
// are replayed in turn: when all are busy the oldest restarts, so a burst of
// hits never makes new objects. The first instance wins; a second one
// removes itself. It plays what CombatEffects::OnParticle asks for.
class ParticlePool : public platform::Behaviour {
 public:
  using ParticlePoolTag = game::ParticlePoolTag;

  struct ParticlePoolData {
    ParticlePoolTag tag = ParticlePoolTag::bloodImpact;
    std::string templateName;  // an object template carrying a ParticleSystem
    std::int32_t initialSize = 0;
  };

  static constexpr std::array<ParticlePoolTag, 8> EnumValues = {
      ParticlePoolTag::bloodImpact,  ParticlePoolTag::bloodImpact1, ParticlePoolTag::bloodImpact2,
      ParticlePoolTag::Puff,         ParticlePoolTag::MetallShield, ParticlePoolTag::WoodShield,
      ParticlePoolTag::HotDogCar,    ParticlePoolTag::Glitch};

  static inline platform::InstanceSlot<ParticlePool> Instance;

  // Added to every play position, so effects show above the ground.
  platform::Vector3 offset{0.0f, 0.25f, 0.0f};
  std::vector<ParticlePoolData> poolDataList;
  std::map<ParticlePoolTag, platform::RingQueue<platform::ParticleSystem*>> poolDictionary;

  // Any of the eight tags, uniformly, from the shared random source.
  static ParticlePoolTag GetRandomBloodPoolTag();

  void Awake() override;
  void OnDestroy() override;

  void PlayParticle(ParticlePoolTag tag, platform::Vector3 position);
  // Also gives the effect's renderer this shared material (a wall's tile
  // colour for splinters of that wall).
  void PlayParticle(ParticlePoolTag tag, platform::Vector3 position, const platform::Material* tileColor);

 private:
  // `material` unset leaves the renderer's material as it is.
  void Play(ParticlePoolTag tag, platform::Vector3 position, std::optional<const platform::Material*> material);
};

}  // namespace game
