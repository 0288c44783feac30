#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/SqliteSettingsStore.h"

namespace testing_support {

// Makes `dataDir` the data folder of a player who has seen the first-run
// guide, so the game opens on the plain main menu as the test expects.
inline void MarkTutorialPlayed(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  const std::unique_ptr<platform::SqliteSettingsStore> store =
      platform::SqliteSettingsStore::Open(dataDir / "settings.db");
  ASSERT_TRUE(store) << dataDir;
  store->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  store->Close();
}

}  // namespace testing_support
