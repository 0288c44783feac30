/*
 * Loads the data first, so a failure returns before any scene is registered. Both scenes are
 * registered before either is loaded, and the consent scene comes first because it brings the
 * loader used next.
 */
#include "game/flow/StartupScenes.h"

#include "game/flow/GameData.h"
#include "game/flow/GameScene.h"
#include "game/services/ConsentScene.h"
#include "game/services/LoadingScenes.h"
#include "platform/core/World.h"

namespace game {

bool StartupScenes::Start(platform::World& world, GameData& data, const std::filesystem::path& folder,
                          std::string* error) {
  if (!data.Load(world.scene(), folder, error)) return false;
  GameScene::Register(world, data);
  ConsentScene::Register(world, GameScene::kIndex);
  world.LoadScene(ConsentScene::kIndex);
  LoadingScenes::Instance->LoadLevel(GameScene::kIndex);
  return true;
}

}  // namespace game
