#pragma once

namespace game {

class Robot;

// One unit the player spawner handed out, and when.
struct PlayerAction {
  Robot* robot = nullptr;
  float timestamp = 0.0f;  // game time in seconds
};

}  // namespace game
