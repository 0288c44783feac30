#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/flow/MainMenuManager.h"
#include "game/waves/WaveForecast.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Vector2.h"

namespace platform {
class Button;
class InputSystem;
class World;
}  // namespace platform

namespace game {
class Base;
class RobotStats;
class StatsContainer;
}  // namespace game

namespace app {

// The simulator's spending between waves, through the same pointer input a
// person uses on the Upgrade page. Each press buys what the wallet covers
// with the most gain per coin against the next wave (WaveForecast): a base
// unlocked or upgraded, or a robot kind bought for a base in its robot menu,
// gains the seconds it takes off the wave's kill time; the barricade gains
// the seconds of wall damage its extra health absorbs, counted only up to
// what the wall is expected to lack. It stops when nothing affordable gains.
class SimShopper {
 public:
  SimShopper(platform::World& world, platform::InputSystem& input, const game::StatsContainer& stats)
      : world_(world), clock_(world), input_(input), stats_(stats) {}

  // On the main menu between waves; runs the frames it needs. Returns the
  // number of purchases.
  int Shop();

  // Since the shopper was made.
  int purchases() const { return purchases_; }
  float moneySpent() const { return moneySpent_; }
  // Of the purchases, the robot kinds bought in a robot menu.
  int robotKinds() const { return robotKinds_; }

  // The barricade is bought against this multiple of the expected wall
  // damage. The forecast already errs high: it starts shooting a zombie only
  // when it is close, where the bot's soldiers often meet it further out.
  static constexpr float kWallMargin = 1.0f;

 private:
  // A shopping trip ends long before this many presses; the cap only stops
  // a press that keeps buying nothing from spinning for ever.
  static constexpr int kMostPresses = 100;
  // The menu's slide and a tab's change settle well within these.
  static constexpr int kSettleFrames = 60;
  static constexpr int kTabFrames = 30;

  // One thing the wallet covers now and what it is worth.
  struct Offer {
    const platform::Button* button = nullptr;  // on the Upgrade page; none for a robot
    game::Base* base = nullptr;                // the base a robot is bought for
    const game::RobotStats* robot = nullptr;
    float price = 0.0f;
    float gain = 0.0f;  // seconds
  };

  void WaitForTheMenu();
  bool OpenTab(game::MainMenuManager::PageState page);
  void Press(const platform::Button& button);
  // Through the base's soldier, the kind's card and the menu's close control.
  void BuyRobot(game::Base& base, const game::RobotStats& robot);
  // The best offer; none when nothing affordable gains anything.
  std::optional<Offer> Best() const;
  // The manned bases as the forecast sees them, with `change` applied to
  // `changed` (a base bought or upgraded, or given another kind).
  enum class Change { None, Level, Kind };
  std::vector<game::WaveForecast::Defender> Defence(const game::Base* changed = nullptr, Change change = Change::None,
                                                    const game::RobotStats* kind = nullptr) const;
  // The distance the next wave walks to the wall.
  float Walk() const;

  platform::World& world_;
  platform::HeadlessClock clock_;
  platform::InputSystem& input_;
  const game::StatsContainer& stats_;
  // What the pointer failed to buy on this trip.
  std::vector<const platform::Button*> unreachableButtons_;
  std::vector<std::pair<const game::Base*, const game::RobotStats*>> unreachableRobots_;
  int purchases_ = 0;
  int robotKinds_ = 0;
  float moneySpent_ = 0.0f;
};

}  // namespace app
