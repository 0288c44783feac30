// Many games made and ended in one process, as the tests and the balance
// runs do: each world takes back everything it set up.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/waves/WaveManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldScoped.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/Settings.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count; its header is not always installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// One game: the scene loaded and settled, a wave started and played a while.
// Hands back a reference into it and its manager, for after its end.
void PlayOneWorld(platform::Ref<platform::GameObject>& kept) {
  platform::LogCapture log;
  platform::MemorySettingsStore store;
  platform::Settings::Use(&store);
  platform::Random::InitState(12345);
  game::GameData data;
  {
    platform::World world;
    platform::HeadlessClock clock(world);
    std::string error;
    ASSERT_TRUE(game::GameScene::Start(world, data, game::GameData::DefaultFolder(), &error)) << error;
    clock.Seconds(game::GameScene::kSettleSeconds);
    game::WaveManager::Instance->StartWave();
    clock.Seconds(3.0f);
    kept = &game::GameManager::Instance->gameObject();
    ASSERT_NE(kept.get(), nullptr);
  }
  platform::Settings::Use(nullptr);
}

TEST(TwelveWorldsTest, EachEndedWorldLeavesNothingBehind) {
  constexpr int kWorlds = 12;
  // Past the first two, whose one-off start-up (shared animator graphs,
  // the sound recipes) stays for the process.
  constexpr int kWarmWorlds = 2;
  constexpr std::size_t kSlackBytes = 4 * 1024;
  std::vector<std::size_t> heap;
  for (int i = 0; i < kWorlds; ++i) {
    platform::Ref<platform::GameObject> kept;
    PlayOneWorld(kept);
    SCOPED_TRACE(i);
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_EQ(game::GameManager::Instance, nullptr);
    EXPECT_EQ(game::WaveManager::Instance, nullptr);
    for (const platform::WorldScoped* scoped : platform::WorldScoped::EveryJoined()) {
      EXPECT_FALSE(scoped->Holds()) << "a slot or static event kept what its world gave it";
    }
    heap.push_back(HeapInUse());
  }
  ASSERT_GT(platform::WorldScoped::EveryJoined().size(), 50U) << "the game's slots and events joined their world";
  for (int i = kWarmWorlds; i < kWorlds; ++i) {
    EXPECT_LE(heap[static_cast<std::size_t>(i)], heap[kWarmWorlds - 1] + kSlackBytes) << "after world " << i + 1;
  }
}

}  // namespace
