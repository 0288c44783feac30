#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/RobotTypes.h"

namespace game {

struct BaseID;

// The robot kinds the player bought for one base, and the one last assigned
// there.
class BaseState {
 public:
  using RobotType = RobotKinds::RobotType;

  explicit BaseState(const BaseID* id) : baseId(id) {}

  const BaseID* baseId = nullptr;
  // In order of unlocking, without duplicates.
  std::vector<RobotType> unlockedRobots;
  std::optional<RobotType> assignedRobot;

  bool IsRobotUnlocked(RobotType type) const;
  bool IsRobotAssigned(RobotType type) const;
  void UnlockRobot(RobotType type);
  // Ignored for a kind that is not unlocked.
  void AssignRobot(RobotType type);
  // Under "UnlockedRobots_<id>": the kinds' names joined by commas.
  void SaveUnlockedRobots() const;
  void LoadUnlockedRobots();
  // Empties the list, forgets the assignment and saves the empty list.
  void ResetBase();

  static std::string UnlockedRobotsKey(int id);
  // "Pistol,Sniper"; empty for an empty list.
  static std::string JoinRobots(const std::vector<RobotType>& robots);
  // The same into `out`, whose room is kept.
  static void JoinRobots(const std::vector<RobotType>& robots, std::string& out);
  // Pieces that are no kind's name or number are skipped; so are repeats.
  static std::vector<RobotType> ParseRobots(std::string_view text);

 private:
  // The key and text of the last save, kept so saving in play asks the
  // heap for nothing.
  mutable std::string saveKey_;
  mutable std::string saveText_;
};

}  // namespace game
