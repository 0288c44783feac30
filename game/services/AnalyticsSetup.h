#pragma once

namespace platform {
class Scene;
}

namespace game {

// The analytics doorway and the rating prompt, each on an object of its own
// kept across scene loads (the prompt removes its object once the player has
// been asked for good).
class AnalyticsSetup {
 public:
  static void Build(platform::Scene& scene);
};

}  // namespace game
