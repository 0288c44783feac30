#pragma once

#include "game/core/ParticlePoolTag.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

namespace game {

// The effects combat asks for at the moment they belong to (splinters, a
// glitch, a dead zombie's puff and the picture of its coin). The pools play
// them, so the rules need not know them.
struct CombatEffects {
  static inline platform::WorldEvent<ParticlePoolTag, platform::Vector3> OnParticle;
  // Only a picture: a kill's reward is credited when the zombie dies.
  static inline platform::WorldEvent<platform::Vector3> OnCoinPicture;
};

}  // namespace game
