#pragma once

#include <vector>

namespace platform {
class Scene;
}  // namespace platform

namespace game {

class BaseCatalog;
class BaseManager;
class RobotStats;

// The bases of the game scene as an editor would author them: the registry,
// the robot unlock and upgrade managers, the booster, and one base per entry
// of the bases data, each with its soldier spot. The battlefield moves them
// onto its base spots; their labels and signs are the Upgrade page's
// controls (BaseButtonsSetup); their reload rings and shot pips are drawn on
// the interface by the battle hints (BattleHintsSetup).
class BaseSetup {
 public:
  // Inside the caller's build scope. `robots` is the catalogue of the robot
  // cards; `catalog` must outlive the scene.
  static BaseManager& Build(platform::Scene& scene, BaseCatalog& catalog, const std::vector<const RobotStats*>& robots);
};

}  // namespace game
