#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/bases/BaseState.h"
#include "game/combat/RobotTypes.h"
#include "game/combat/SoldierHome.h"
#include "game/core/MenuState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class Base;
class WaveManager;
struct BaseID;

// The registry of the scene's bases: their order (which is their ids), the
// robot kinds bought for each, saving and restoring them, and the promise
// that no wave starts without a soldier.
class BaseManager : public platform::Behaviour, public SoldierHomes {
 public:
  using RobotType = RobotKinds::RobotType;

  static inline platform::InstanceSlot<BaseManager> Instance;

  // bases[i].baseId.value is i.
  std::vector<Base*> bases;
  // Keyed by each base's own id object; entries are made on first use.
  std::map<const BaseID*, BaseState> baseStates;
  // The live wave manager when not set.
  WaveManager* waveManager = nullptr;

  // A second registry destroys its own object and does nothing else.
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  bool UnlockedBaseNear(const platform::Vector3& position, float clearance) const override;
  bool MakeSureOfSoldier() override;
  void ReturnSoldiersAtOnce() override;

  BaseState& GetBaseState(const BaseID& baseId);
  void UnlockRobotForBase(const BaseID& baseId, RobotType type);
  void AssignRobotToBase(const BaseID& baseId, RobotType type);
  bool IsRobotUnlockedForBase(const BaseID& baseId, RobotType robotType) const;

  // Puts a Pistol on every unlocked base without a soldier; with no base
  // unlocked, unlocks base 0 and puts one there. False only when there is no
  // base 0 to unlock. Without a registry every wave may start.
  static bool HasSoldierUnlocked();

  void SaveAllBases(const std::vector<Base*>& all);
  void SaveBase(const Base* base);
  // Nothing is loaded once every wave of the current map level was played.
  void LoadAllBases(const std::vector<Base*>& all);
  void LoadBase(Base& base);
  void Save() { SaveAllBases(bases); }
  void Load() { LoadAllBases(bases); }
  void EnableAllBases();

  // Moves the bases onto the spots of a newly built field, soldiers with
  // them; bases the field has no spot for stand inactive.
  void PlaceBases(const std::vector<platform::GameObject*>& spots);
  // Locked bases show their buy sign only on the Upgrade page.
  void MainMenuChanged(MenuState::PageState s);

 private:
  bool duplicate_ = false;
  // A base's saved text, kept so saving in play asks the heap for nothing.
  std::string saveText_;
};

}  // namespace game
