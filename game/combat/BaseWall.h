#pragma once

#include "game/combat/BaseUnit.h"
#include "platform/core/InstanceSlot.h"
#include "platform/nav/NavMeshLayout.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

// The barricade the zombies attack. Its fall loses the wave; it stands again
// when the next level is prepared. It also marks, by two z values, the band
// in front of it where soldiers may be placed. Full health comes from the
// barricade's upgrade level, which sets maxHealth and calls SetHealth.
class BaseWall : public BaseUnit {
 public:
  static inline platform::InstanceSlot<BaseWall> Instance;

  // Shown while the wall is destroyed.
  platform::GameObject* destroyedBase = nullptr;
  // Shown while it stands.
  platform::GameObject* normalBase = nullptr;
  // On the line where the zombies that reach the wall stand: its field-side
  // face pushed out by the walking units' radius, the nearest a body gets.
  platform::Transform* zombieTarget = nullptr;
  platform::Transform* soldierMinPosition = nullptr;
  platform::Transform* soldierMaxPosition = nullptr;
  float soldierMinZ = 0.0f;
  float soldierMaxZ = 0.0f;

  // The ground behind the wall's face is an area of its own on the
  // navigation mesh. Soldiers cross it to their bases; zombies walk every
  // area but that one, so no crowd or path ever takes one round an end.
  static constexpr int kBehindWallArea = 1;
  static constexpr platform::NavAreaMask kZombieAreas =
      platform::NavMeshLayout::kAllAreas & static_cast<platform::NavAreaMask>(~(1u << kBehindWallArea));

  // A longer, softer flash than a zombie's.
  static constexpr float kWallLerpTime = 0.25f;
  static constexpr float kWallTargetLerpValue = 0.25f;

  // The point a zombie in the lane at `x` walks to and measures its reach
  // from: straight ahead of it on zombieTarget's line, so the walk never
  // leads round the wall's ends. The wall's own position without a marker.
  platform::Vector3 FrontAt(float x) const;

  void Awake() override;
  void OnDestroy() override;

  void PrepareLevel() override;
  // Shakes the view while the wall stands; a dead wall still takes the damage
  // steps and reports the lost wave again, which the wave loop ignores once
  // the game is over.
  void TakeDamage(float damage, platform::Vector3 position) override;
  void Die(bool immediate) override;

 private:
  void ShowDestroyed(bool destroyed);
};

}  // namespace game
