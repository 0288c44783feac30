#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "game/bases/UnlockedRobotData.h"
#include "game/combat/RobotTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace game {

class BaseManager;
struct BaseID;

// Which robot kinds may be fielded, globally and per base. The tables are
// built afresh from the authored start flags every time the scene starts;
// nothing reads the saved records back.
class RobotUnlockManager : public platform::Behaviour {
 public:
  using RobotType = RobotKinds::RobotType;
  using UnlockTable = std::map<RobotType, bool>;

  // Every kind, in declaration order.
  static constexpr std::array<RobotType, 8> kRobotTypes = {
      RobotType::None,    RobotType::Zombie,        RobotType::Pistol, RobotType::BurstRifle,
      RobotType::Pumpgun, RobotType::SubMachineGun, RobotType::Sniper, RobotType::MachineGun};

  static inline platform::InstanceSlot<RobotUnlockManager> Instance;

  UnlockTable robotUnlockDictionary;
  // Keyed by the bases' own id objects, in the registry's order.
  std::vector<std::pair<const BaseID*, UnlockTable>> baseRobotUnlockDictionary;
  // Found in the scene at creation when not set.
  BaseManager* baseManager = nullptr;
  // The authored start flag of each kind; a kind it lacks, or no table at
  // all, starts unlocked.
  const UnlockTable* startUnlocks = nullptr;

  // A second manager destroys its own object.
  void Awake() override;
  void OnDestroy() override;

  // False for a kind not in the table.
  bool IsUnlocked(RobotType type) const;
  // False for a base id object that is not one of the registry's.
  bool IsUnlocked(const BaseID& baseId, RobotType type) const;
  std::vector<const BaseID*> GetBaseIdentifiers() const;
  // One record per base and kind, in table order.
  std::vector<UnlockedRobotData> Save() const;

 private:
  bool StartsUnlocked(RobotType type) const;
};

}  // namespace game
