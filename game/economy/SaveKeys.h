#pragma once

namespace game {

// Settings-store keys shared by several classes. The odd padding is part of
// the keys: saves from every earlier build use exactly these strings.
struct SaveKeys {
  static constexpr const char* levelkey = "_level_v03___000000000000";
  static constexpr const char* lastSpawntimeKey = "lastSpawnTime______00000000000000000000";
  static constexpr const char* totalInGameTimeKey = "TotalInGameTime___000";
  static constexpr const char* baseDestroyKey = "BaseDestroyed_000";
};

}  // namespace game
