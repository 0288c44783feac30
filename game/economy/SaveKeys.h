#pragma once

#include <cstdint>
#include <string>

#include "game/core/ReduceMotion.h"

namespace game {

// Every settings-store key the game uses, in one table. The odd padding is
// part of the keys: saves from every earlier build use exactly these strings.
// Each key has one owner that writes it; the comment says what a reader does
// when the key is missing.
struct SaveKeys {
  // Level number from 0, int; created with 0 on first read.
  static constexpr const char* levelkey = "_level_v03___000000000000";
  // Money with the fraction dropped, int; 0.
  static constexpr const char* normalCoinsKey = "player_normalCoins";
  // Coins of a finished wave not banked yet (the level-end screen was still
  // open when the game stopped), int 0 or more; banked at the next load.
  static constexpr const char* pendingCoinsKey = "player_pendingCoins";
  // Wave position, JSON of the wave record; the wave state stays as it is.
  static constexpr const char* waveManagerKey = "WaveManager";
  // One base slot, JSON of its record ("Base_0"); warning, base left fresh.
  static constexpr const char* basePrefix = "Base_";
  // Robot kind names bought for one base, joined with ","; empty list.
  static constexpr const char* unlockedRobotsPrefix = "UnlockedRobots_";
  // Barricade level, price and health, JSON; barricade left fresh.
  static constexpr const char* barricadeKey = "BaseBarricada";
  // Int, 1 once the tutorial was played; 0.
  static constexpr const char* tutorialPlayedKey = "TutorialPlayed______";
  // Skip tokens held, int; 0.
  static constexpr const char* skipItKey = "SkipIt";
  // When the game was last paused or quit, ISO 8601 text; no offline earnings.
  static constexpr const char* lastQuitTimeKey = "LastQuitTime";
  // Accumulated play time in seconds, float; 0.
  static constexpr const char* totalPlaytimeKey = "TotalPlaytime";
  // Volumes 0..1, float; 1.
  static constexpr const char* musicVolumeKey = "MusicVolume";
  static constexpr const char* soundVolumeKey = "SoundVolume";
  // Vibration toggle as the settings menu shows it, int 0 or 1; 0.
  static constexpr const char* vibrationKey = "Vibration";
  // The battle hints over the field, int 0 or 1; 1 (shown).
  static constexpr const char* battleHintsKey = "BattleHints";
  // Reduce motion (ReduceMotion), int 0 or 1; 0 (the view shakes).
  static constexpr const char* reduceMotionKey = ReduceMotion::kKey;
  // Int 1 once a review page really opened; a request is allowed.
  static constexpr const char* hasRatedKey = "hasRated";
  // Int, 1 once the privacy question is settled (0 only if refused); the
  // first-launch consent flow runs.
  static constexpr const char* consentKey = "TESTconsent001";
  // Int, whether the privacy-options button shows; hidden.
  static constexpr const char* privacyOptionRequiredKey = "privacyOptionRequired";
  // Engine seconds of the first start, float; written once, on that start.
  static constexpr const char* firstInstallTimeKey = "firstInstallTime";
  // Play time already reported to analytics, float; 0.
  static constexpr const char* playtimeStepsKey = "PlaytimeSteps40Seconds";
  // Enemy robot spawner timing and in-game time, float; 0.
  static constexpr const char* lastSpawntimeKey = "lastSpawnTime______00000000000000000000";
  static constexpr const char* totalInGameTimeKey = "TotalInGameTime___000";
  // Destroyed bases driving the enemy stance, int; 0.
  static constexpr const char* baseDestroyKey = "BaseDestroyed_000";
  // The scene loader's scene index, int, created with 0; not the level number.
  static constexpr const char* sceneLevelKey = "level";

  static std::string BaseKey(std::int32_t baseId) { return basePrefix + std::to_string(baseId); }
  static std::string UnlockedRobotsKey(std::int32_t baseId) { return unlockedRobotsPrefix + std::to_string(baseId); }
};

}  // namespace game
