#pragma once

#include "game/flow/MainMenuManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Vector2.h"

namespace platform {
class Button;
class InputSystem;
class World;
}  // namespace platform

namespace app {

// The simulator's spending between waves, through the same pointer input a
// person uses: it opens the upgrade tab, presses the control of the cheapest
// thing the wallet covers (a locked base, a base's next level or the
// barricade's) until nothing is affordable, and goes back to the Battle tab.
class SimShopper {
 public:
  SimShopper(platform::World& world, platform::InputSystem& input) : world_(world), clock_(world), input_(input) {}

  // On the main menu between waves; runs the frames it needs. Returns the
  // number of purchases.
  int Shop();

 private:
  // A shopping trip ends long before this many presses; the cap only stops
  // a press that keeps buying nothing from spinning for ever.
  static constexpr int kMostPresses = 100;
  // The menu's slide and a tab's change settle well within these.
  static constexpr int kSettleFrames = 60;
  static constexpr int kTabFrames = 30;

  void WaitForTheMenu();
  bool OpenTab(game::MainMenuManager::PageState page);
  void Press(const platform::Button& button);
  // The button of the cheapest purchase the wallet covers; none when
  // nothing is affordable.
  const platform::Button* Cheapest() const;

  platform::World& world_;
  platform::HeadlessClock clock_;
  platform::InputSystem& input_;
};

}  // namespace app
