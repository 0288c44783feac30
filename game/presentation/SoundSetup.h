#pragma once

namespace platform {
class Scene;
}  // namespace platform

namespace game {

class SoundManager;

// Builds the "SoundManager" object: a child object with one audio source
// for each of the game's sounds, at its authored volume, and the manager's
// lists set before it wakes. Menu music starts with the object. The clips
// come from SoundRecipes, loaded into the world's audio device separately.
class SoundSetup {
 public:
  static SoundManager& Build(platform::Scene& scene);
};

}  // namespace game
