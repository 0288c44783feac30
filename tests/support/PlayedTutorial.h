#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "game/economy/SaveKeys.h"
#include "platform/store/SqliteSettingsStore.h"

namespace testing_support {

// Makes `dataDir` the data folder of a player who has seen the first-run
// guide and answered the privacy question (agreed), so the game opens on the
// plain main menu as the test expects, with no terms page over it.
inline void MarkTutorialPlayed(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  const std::unique_ptr<platform::SqliteSettingsStore> store =
      platform::SqliteSettingsStore::Open(dataDir / "settings.db");
  ASSERT_TRUE(store) << dataDir;
  store->SetInt(game::SaveKeys::tutorialPlayedKey, 1);
  store->SetInt(game::SaveKeys::consentKey, 1);
  store->Close();
}

// Only the privacy answer (agreed), for a folder the simulator prepared: the
// simulator skips the question and never stores an answer for the player.
inline void MarkPrivacyAnswered(const std::filesystem::path& dataDir) {
  const std::unique_ptr<platform::SqliteSettingsStore> store =
      platform::SqliteSettingsStore::Open(dataDir / "settings.db");
  ASSERT_TRUE(store) << dataDir;
  store->SetInt(game::SaveKeys::consentKey, 1);
  store->Close();
}

}  // namespace testing_support
