#include "game/economy/SaveKeys.h"

#include <string>

#include <gtest/gtest.h>

#include "game/bases/BaseSaveData.h"
#include "game/bases/BaseState.h"
#include "game/waves/WaveManager.h"

namespace {

// Owners that spell their key themselves must spell it as the table does:
// stored progress is found by these exact strings.
TEST(SaveKeysTest, OwnersWriteUnderTheKeysOfTheTable) {
  EXPECT_EQ(std::string(game::WaveManager::kSaveKey), game::SaveKeys::waveManagerKey);
  EXPECT_EQ(game::BaseSaveData::Key(12), game::SaveKeys::BaseKey(12));
  EXPECT_EQ(game::BaseState::UnlockedRobotsKey(12), game::SaveKeys::UnlockedRobotsKey(12));
  EXPECT_EQ(game::SaveKeys::BaseKey(0), "Base_0");
  EXPECT_EQ(game::SaveKeys::UnlockedRobotsKey(3), "UnlockedRobots_3");
}

}  // namespace
