/*
 * Turns the player into JSON text and back, passing the text to JsonSaveSystem under one fixed
 * folder and number, so saving and loading meet in the same slot.
 */
#include "game/economy/SaveSystem.h"

#include <string>

#include "game/economy/JsonSaveSystem.h"
#include "platform/core/Log.h"

namespace game {

void SaveSystem::SavePlayer(const Player* player, std::int32_t /*level*/) {
  JsonSaveSystem::Save(PlayerData::From(player).ToJson(), kSubFolder, kSaveNumber);
}

std::optional<PlayerData> SaveSystem::LoadPlayer(std::int32_t /*level*/) {
  const std::optional<std::string> text = JsonSaveSystem::Load(kSubFolder, kSaveNumber);
  if (!text) {
    platform::Log::Error("Saved File not found");
    return std::nullopt;
  }
  std::string error;
  std::optional<PlayerData> data = PlayerData::FromJson(*text, &error);
  // The caller gets the same empty result as for a missing file; the log tells the two cases
  // apart.
  if (!data) platform::Log::Warning("Saved player file is unreadable ({0})", error);
  return data;
}

}  // namespace game
