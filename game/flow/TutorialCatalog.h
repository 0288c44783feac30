#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/combat/RobotTypes.h"
#include "platform/core/Vector3.h"

namespace game {

// The first-run guide as authored in data/tutorial.json: the zombies of the
// guided wave, where the hand points, and the purse the first wave starts
// with.
struct TutorialCatalog {
  struct Zombie {
    RobotKinds::ZombieType kind = RobotKinds::ZombieType::Basic;
    std::int32_t level = 1;
    platform::Vector3 position;
  };

  std::vector<Zombie> zombies;
  // Where the dragging hand ends; its x is replaced by the aimed zombie's.
  platform::Vector3 handTarget{0.0f, 0.0f, 4.0f};
  // From base 0 to where the hand taps on the Upgrade page.
  platform::Vector3 baseHandOffset{0.5f, 0.0f, -0.5f};
  // Money of a true first start, before the guided wave.
  std::int32_t startMoney = 11;

  // Nothing on the first problem, with a message naming the file, entry and field.
  static std::optional<TutorialCatalog> Load(const std::filesystem::path& file, std::string* error);
  // For a data folder without the file: what the shipped file says.
  static TutorialCatalog Default();
};

}  // namespace game
