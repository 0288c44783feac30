#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/combat/RobotTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace platform {
class AudioDevice;
}  // namespace platform

namespace game {

// Every sound of the game as a recipe for the synthesizer, under the clip
// names the sound manager's sources play. The game ships no audio files.
class SoundRecipes {
 public:
  using RobotType = RobotKinds::RobotType;

  struct Sound {
    std::string name;
    std::vector<platform::SoundSynth::Cue> cues;
    float length = 0.0f;  // seconds; a music loop's length is whole bars
  };

  static constexpr const char* kMenuMusic = "MenuMusic";
  static constexpr const char* kBattleMusic = "BattleMusic";
  static constexpr const char* kCoin = "Coin";
  static constexpr const char* kTyping = "Typing";
  static constexpr const char* kOpenMenu = "OpenMenu";
  static constexpr const char* kRefused = "Refused";
  static constexpr int kShotVariants = 2;
  static constexpr int kMoneySounds = 3;
  static constexpr int kSelectSounds = 5;
  static constexpr int kZombieHits = 3;
  static constexpr int kZombieGroans = 4;

  // The player kinds that carry a weapon, each with a reload and its shots.
  static const std::vector<RobotType>& ArmedTypes();
  static std::string Reload(RobotType type);
  static std::string Shot(RobotType type, int variant);
  // Indices from 0.
  static std::string Money(int index);
  static std::string Select(int index);
  static std::string ZombieHit(int index);
  static std::string ZombieGroan(int index);

  static const std::vector<Sound>& All();
  // Rendered on first use and kept for the process, so each new world only
  // copies the samples.
  static const std::vector<std::pair<std::string, platform::AudioClip>>& Rendered();
  static void LoadInto(platform::AudioDevice& device);
};

}  // namespace game
