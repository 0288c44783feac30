#include "game/economy/JsonSaveSystem.h"

#include "platform/store/DataFolder.h"

namespace game {

std::string JsonSaveSystem::Folder(const std::string& subFolder) {
  return platform::DataFolder::Path().string() + subFolder;
}

bool JsonSaveSystem::Init(const std::string& subFolder) { return platform::DataFolder::Ensure(Folder(subFolder)); }

}  // namespace game
