#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Vector3.h"

namespace platform {
class Transform;
}

namespace game {

class Soldier;

// The base a soldier belongs to, as the soldier sees it: Base implements it,
// so combat needs nothing from bases/.
class SoldierHome {
 public:
  virtual ~SoldierHome() = default;

  // A soldier stands on it.
  virtual bool occupied() const = 0;
  virtual void SetOccupied(bool value) = 0;
  // The shots it has loaded for its soldier, and clearing them once fired.
  virtual std::int32_t loadedShots() const = 0;
  virtual void ClearShots() = 0;
  // Where its soldier stands; null until the builder sets it.
  virtual platform::Transform* standSpot() const = 0;
  virtual void OpenMenu() = 0;
  virtual void StartDragSoldier(Soldier* soldier) = 0;
  virtual void SoldierReachedBase(Soldier* soldier, bool startReload) = 0;
  // Runs `handler` whenever the base gains a level, until the subscription goes.
  virtual platform::Subscription ListenUpgrade(std::function<void()> handler) = 0;
};

// All the bases, as a soldier being dropped and the wave loop see them:
// BaseManager is the Instance.
class SoldierHomes {
 public:
  static inline platform::InstanceSlot<SoldierHomes> Instance;

  virtual ~SoldierHomes() = default;
  // An unlocked base stands within `clearance` of `position` on x and on z.
  virtual bool UnlockedBaseNear(const platform::Vector3& position, float clearance) const = 0;
  // Puts a soldier on the bases that need one before a wave; false when no
  // base can hold one.
  virtual bool MakeSureOfSoldier() = 0;
  // Every soldier back on its base now, in base order.
  virtual void ReturnSoldiersAtOnce() = 0;
};

}  // namespace game
