#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace game {

class BaseUnit;
class ShieldHitEffect;

// Counts the hits its unit takes and breaks off one more piece of the
// unit's model every `breakDownHits` hits, until every piece is gone.
class BreakablePart : public platform::Behaviour {
 public:
  // The first BaseUnit up the hierarchy unless set.
  BaseUnit* robot = nullptr;
  float explosionForce = 1.0f;
  // Not reset on enabling: a pooled unit carries its count into the next
  // life, and its first piece breaks sooner.
  std::int32_t hitCounter = 0;
  std::int32_t breakDownHits = 5;
  ShieldHitEffect* shieldHitEffect = nullptr;
  // Pieces broken so far.
  std::int32_t currentIndex = 0;

  void Awake() override;
  void OnEnable() override;

  void OnTakeDamage();

};

}  // namespace game
