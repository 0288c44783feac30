#pragma once

#include <string_view>

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace game {

class CoinsCounter;
class ParticleImagePlayer;

// Builds the coin flights over the interface: the "Coin Flights" object
// under the canvas with its ParticleImagePlayer, the template of a kill's
// coin flight and the banking flight, aimed at the coin icons the counter
// already knows. Built after the counter and the pages it flies over, so the
// coins draw on top of them.
class CoinFlightSetup {
 public:
  static constexpr std::string_view kKillFlightTemplate = "Money Collector Effect";

  static ParticleImagePlayer& Build(platform::Scene& scene, platform::GameObject& canvas, const CoinsCounter& counter);
};

}  // namespace game
