#pragma once

namespace platform {
class Transform;
}  // namespace platform

namespace game {

// The short swell of a menu element that was just bought, chosen or
// upgraded. A bump during a bump starts again from full size, so quick taps
// never leave the element grown. None with the player's reduce motion on.
class MenuBump {
 public:
  static constexpr float kScale = 1.15f;
  static constexpr float kSeconds = 0.1f;

  static void Play(platform::Transform& transform);
};

}  // namespace game
