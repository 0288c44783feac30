#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/presentation/ParticlePool.h"
#include "game/presentation/PoolingSystem.h"

namespace game {

// The pool tags as data: their names as logs and data files spell them, and
// checked conversions from names and numbers read from files.
class PoolTags {
 public:
  using PoolTag = PoolingSystem::PoolTag;
  using ParticlePoolTag = ParticlePool::ParticlePoolTag;

  // The enumerator's name ("Coin", "bloodImpact"); empty for a number that is none of them.
  static std::string_view Name(PoolTag tag);
  static std::string_view Name(ParticlePoolTag tag);

  static std::optional<PoolTag> ParsePoolTag(std::string_view name);
  static std::optional<ParticlePoolTag> ParseParticlePoolTag(std::string_view name);

  static std::optional<PoolTag> PoolTagFromValue(std::int64_t value);
  static std::optional<ParticlePoolTag> ParticlePoolTagFromValue(std::int64_t value);
};

}  // namespace game
