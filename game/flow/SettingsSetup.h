#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {

class ConfigButton;

// The corner button and what hangs off it: the settings panel with its
// rows, the pause overlay, the pause and the graphics choice, the player's
// stored settings and the frame-rate limiter, and the fast-forward button
// on the in-play header.
class SettingsSetup {
 public:
  // Inside the caller's build scope; `canvas` is the interface's root,
  // `managers` the long-lived managers' object and `header` the in-play
  // header.
  static ConfigButton& Build(platform::Scene& scene, platform::GameObject& canvas, platform::GameObject& managers,
                             platform::GameObject& header);
};

}  // namespace game
