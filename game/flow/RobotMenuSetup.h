#pragma once

#include <vector>

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

struct MenuUi;
class RobotMenuManager;
class RobotStats;

// The robot menu of a base, over the whole canvas: the title and close
// control, the stats panel with the 3D preview of the highlighted kind, one
// card per robot kind (in the catalogue's order, tinted in its colour) and the base's upgrade control. Built closed.
class RobotMenuSetup {
 public:
  static RobotMenuManager& Build(MenuUi& ui, platform::GameObject& canvas, const std::vector<const RobotStats*>& robots);
};

}  // namespace game
