#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {

class Base;
class BaseManager;
struct MenuUi;

// Builds the battle hints on the in-play header's canvas: the barricade's
// health bar, every base's reload ring and shot pips, the wave's coins
// beside the wallet and the coin pops of kills, all under one "Battle Hints"
// object that the player's setting shows or hides. Every image lets presses
// through, so the hints never stand in the way of a drag.
class BattleHintsSetup {
 public:
  static constexpr int kShotPips = 6;
  static constexpr int kCoinPops = 8;

  static void Build(platform::Scene& scene, platform::GameObject& progressCanvas, const BaseManager& bases);
  // One base's reload ring and pips under `parent`, made the base's reload
  // display; hidden until a soldier stands on the base.
  static void BuildShotDisplay(MenuUi& ui, platform::GameObject& parent, Base& base);
};

}  // namespace game
