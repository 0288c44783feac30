/*
 * Follows coins from the level count into the player's wallet and on to the settings store. Kills
 * raise the level count only; banking raises the wallet and asks for a flight of coins; the save
 * and load events move the wallet, and any finished wave not yet banked, to and from the store.
 * Tests mostly drive the counter through these static events, so Build must have made it before
 * they are raised. The last test repeats the path from reward to count text in the full game
 * scene.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/combat/KillRewards.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/Coin.h"
#include "game/presentation/PoolingSystem.h"
#include "platform/ui/Text.h"
#include "support/CountingSettingsStore.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"

namespace {

using game::CoinsCounter;
using game::Player;
using platform::LogLevel;
using testing_support::RaiseCounter;

class CoinsCounterTest : public testing_support::WorldFixture {
 protected:
  // Called by each test instead of from SetUp, so a test can fill the store before the counter
  // exists or do without a counter.
  void Build() {
    platform::Scene::BuildScope scope(scene());
    player = &Create("Player").AddComponent<Player>();
    player->moneyText = &Create("Money").AddComponent<platform::Text>();
    counter = &Create("CoinsCounter").AddComponent<CoinsCounter>();
    counter->collectedText = &Create("Level Coins").AddComponent<platform::Text>();
  }

  testing_support::CountingSettingsStore counting;
  Player* player = nullptr;
  CoinsCounter* counter = nullptr;
};

TEST_F(CoinsCounterTest, KillsAddToTheLevelCountAndLeaveTheWalletAlone) {
  Build();
  counter->CollectCoinsInLevel(3);
  counter->CollectCoinsInLevel(5);
  EXPECT_EQ(counter->currentLevelAmount, 8);
  EXPECT_FLOAT_EQ(player->money, 0.0f);
  // The count's text waits for the coins' flights.
  EXPECT_EQ(counter->collectedText->text(), "");
  // Collecting changes the number only; the text follows when this is called.
  counter->UpdateCurrentLevelUI();
  EXPECT_EQ(counter->collectedText->text(), "8");
}

TEST_F(CoinsCounterTest, BankingRaisesTheWalletAndAFlightOfAtMostFifty) {
  Build();
  std::vector<std::int32_t> flights;
  // The listener writes to flights by reference. Locals are destroyed in reverse order, so
  // flights, declared first, outlives the subscription.
  platform::Subscription flight = CoinsCounter::OnBankingFlight.Listen([&](std::int32_t n) { flights.push_back(n); });
  RaiseCounter changed(CoinsCounter::OnCoinsChanged);

  // The cap applies to the flight, not to the money: 120 coins send 50 flying, yet the wallet gets
  // all of them, 8 + 120 = 128. Banking 0 sends no flight but still raises OnCoinsChanged, hence
  // three changes against two flights.
  counter->CollectCoins(8);
  counter->CollectCoins(120);
  counter->CollectCoins(0);
  EXPECT_FLOAT_EQ(player->money, 128.0f);
  EXPECT_EQ(flights, (std::vector<std::int32_t>{8, 50}));
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(player->moneyText->text(), "128");
}

TEST_F(CoinsCounterTest, TheBankingFlightDropsTheFractionAndSkipsLessThanOne) {
  std::vector<std::int32_t> flights;
  platform::Subscription flight = CoinsCounter::OnBankingFlight.Listen([&](std::int32_t n) { flights.push_back(n); });
  // 0, 0.5, -3 and NaN request nothing, 7.9 becomes 7, and 1e20 is held to 50. The cap has to act
  // before the conversion, because casting a float that does not fit an Int32 is undefined in C++.
  // No Build is needed, as the request is static.
  for (const float value : {0.0f, 0.5f, -3.0f, std::nanf(""), 1.0f, 7.9f, 50.0f, 1e20f}) {
    CoinsCounter::RequestBankingFlight(value);
  }
  EXPECT_EQ(flights, (std::vector<std::int32_t>{1, 7, 50, 50}));
}

TEST_F(CoinsCounterTest, SavingStoresTheWholeWalletLogsItAndFlushes) {
  Build();
  player->money = 12.75f;
  game::SaveManager::OnSave.Raise();
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(counting.GetInt(CoinsCounter::kCoinsKey, -1), 12);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "SAVE MONEY 12"));
  EXPECT_EQ(counting.saves, 1);
}

// Fractions are cut toward zero, so -2.5 is stored as -2, not -3. 2147483520 is the largest float
// below 2^31 and must pass unchanged; anything above, infinity included, becomes the Int32
// maximum. NaN has no order to clamp by and is stored as 0.
TEST_F(CoinsCounterTest, StoredAmountsTruncateAndClampIntoInt32) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    float money;
    std::int32_t stored;
  } cases[] = {{0.0f, 0},     {12.75f, 12},
               {-2.5f, -2},   {2147483520.0f, 2147483520},
               {3e9f, kMax},  {std::numeric_limits<float>::infinity(), kMax},
               {-3e9f, kMin}, {std::nanf(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(CoinsCounter::StoredAmount(c.money), c.stored) << c.money;
}

TEST_F(CoinsCounterTest, LoadingPutsTheStoredAmountInTheWalletAndRefreshesIt) {
  counting.SetInt(CoinsCounter::kCoinsKey, 40);
  Build();
  // Building the counter does not read the store; the 40 arrives only with the load event.
  EXPECT_FLOAT_EQ(player->money, 0.0f);
  game::SaveManager::OnLoad.Raise();
  EXPECT_FLOAT_EQ(player->money, 40.0f);
  EXPECT_EQ(player->moneyText->text(), "40");

  // A missing key loads as 0 and replaces the 40 in the wallet instead of leaving it there.
  counting.DeleteKey(CoinsCounter::kCoinsKey);
  game::SaveManager::OnLoad.Raise();
  EXPECT_FLOAT_EQ(player->money, 0.0f);
}

// Covers the gap between a wave's end and its banking. The coins must be neither lost nor paid
// twice, whether the player banks them on screen or starts the game again.
TEST_F(CoinsCounterTest, AFinishedWavesCoinsWaitInTheStoreUntilBankedOrBankedOnceAtTheNextLoad) {
  Build();
  counter->CollectCoinsInLevel(25);
  counter->LevelEnded();
  game::SaveManager::OnSave.Raise();
  EXPECT_EQ(counting.GetInt(CoinsCounter::kPendingCoinsKey, -1), 25);
  // The waiting 25 is kept under its own key and is not yet part of the stored wallet, so the next
  // load can add it without counting it twice.
  EXPECT_EQ(counting.GetInt(CoinsCounter::kCoinsKey, -1), 0);

  // The next start, twice: the first banks, the second finds nothing waiting.
  for (int start = 0; start < 2; ++start) {
    // The first load adds the waiting 25 to a wallet of 0, stores the sum and deletes the waiting
    // key, all without a save event. The second reads 25 and has nothing left to add.
    game::SaveManager::OnLoad.Raise();
    EXPECT_FLOAT_EQ(player->money, 25.0f) << start;
    EXPECT_EQ(counting.GetInt(CoinsCounter::kCoinsKey, -1), 25) << start;
    EXPECT_FALSE(counting.HasKey(CoinsCounter::kPendingCoinsKey)) << start;
  }
  EXPECT_EQ(log.Count(LogLevel::Info, "Banked 25 coins of the last wave, left on the level-end screen"), 1);

  // Banked on the screen (doubled): the save that follows stores no wait.
  counter->LevelEnded();
  // The given amount is banked, not the level count: 25 + 50 = 75. It also clears the wait that
  // LevelEnded had just set.
  counter->BankLevelCoins(50);
  game::SaveManager::OnSave.Raise();
  EXPECT_EQ(counting.GetInt(CoinsCounter::kCoinsKey, -1), 75);
  EXPECT_FALSE(counting.HasKey(CoinsCounter::kPendingCoinsKey));

  // Adding the -4 would give 71. The wallet stays at 75, and the bad key is removed so that it
  // does not come back at the next load.
  counting.SetInt(CoinsCounter::kPendingCoinsKey, -4);
  game::SaveManager::OnLoad.Raise();
  EXPECT_FLOAT_EQ(player->money, 75.0f) << "a stored wait below zero is dropped";
  EXPECT_FALSE(counting.HasKey(CoinsCounter::kPendingCoinsKey));
}

// Preparing a level resets the count and rewrites its text to "0" without a separate
// UpdateCurrentLevelUI call, and raises OnCoinsChanged once.
TEST_F(CoinsCounterTest, PreparingALevelClearsTheCountWithoutTouchingTheWallet) {
  Build();
  player->money = 30.0f;
  counter->CollectCoinsInLevel(9);
  counter->UpdateCurrentLevelUI();
  RaiseCounter changed(CoinsCounter::OnCoinsChanged);
  game::GameManager::OnPrepareLevel.Raise();
  EXPECT_EQ(counter->currentLevelAmount, 0);
  EXPECT_EQ(counter->collectedText->text(), "0");
  EXPECT_FLOAT_EQ(player->money, 30.0f);
  EXPECT_EQ(changed.count(), 1);
}

class CoinsInTheGameTest : public testing_support::GameSceneFixture {};

TEST_F(CoinsInTheGameTest, AKilledZombiesRewardReachesTheCounterAndItsCoinFliesToTheCount) {
  ASSERT_NE(CoinsCounter::Instance, nullptr);
  CoinsCounter& counter = *CoinsCounter::Instance;
  Seconds(1.0f);
  gm().StartGame();
  Frames(1);
  // Goes through the KillRewards instance instead of the counter, to show that the scene connects
  // the two.
  game::KillRewards::Instance->CollectCoinsInLevel(6);
  EXPECT_EQ(counter.currentLevelAmount, 6);
  EXPECT_EQ(counter.collectedText->text(), "0");
  // No zombie dies in this test, so the coin is taken from the pool by hand.
  game::Coin* coin = game::PoolingSystem::Instance->SpawnCoinFromPool(game::PoolingSystem::PoolTag::Coin, {}, 0);
  ASSERT_NE(coin, nullptr);
  // Just past its delay the coin is already inactive, but the text still shows 0. The amount was
  // complete from the start, so the coin's arrival changes only the text, here within one more
  // second.
  Seconds(coin->collectDelay + 0.1f);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(counter.currentLevelAmount, 6);
  EXPECT_EQ(counter.collectedText->text(), "0");  // its coins are still on their way
  Seconds(1.0f);
  EXPECT_EQ(counter.currentLevelAmount, 6);
  EXPECT_EQ(counter.collectedText->text(), "6");
}

}  // namespace
