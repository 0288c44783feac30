// A purchase and its payment reach the settings file together, even when the
// money events are being held back by their throttle.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseSaveData.h"
#include "game/bases/BaseState.h"
#include "game/bases/RobotCardMenu.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/RobotStats.h"
#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/MainMenuManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using RobotType = game::RobotKinds::RobotType;

// Goes through the singleton, so it may be called only while a GameProcess is running.
game::Base& BaseAt(int index) { return *game::BaseManager::Instance->bases[static_cast<std::size_t>(index)]; }

// Cards without stats are passed over. If no card has the kind, nothing is bought, and the caller
// notices because the wallet has not shrunk.
void BuyKind(RobotType type) {
  for (game::RobotCardMenu* card : game::RobotMenuManager::Instance->robotCardMenu) {
    if (card->robotStats && card->robotStats->type == type) card->BuyRobot();
  }
}

TEST(PurchaseCommitTest, EveryPurchaseInsideTheMoneyThrottleStoresTheWalletItPaidFrom) {
  struct Case {
    const char* name;
    // The settings key whose stored text the purchase must change.
    std::string boughtKey;
    std::function<void(testing_support::GameProcess&)> open;  // before the money arrives
    std::function<void()> buy;
  };
  // The actions are lambdas because the bases and menus they reach do not exist until the loop has
  // built a game.
  const Case cases[] = {
      {"unlocking a base", game::BaseSaveData::Key(1), [](auto&) {}, [] { BaseAt(1).BuyBase(); }},
      {"upgrading a base", game::BaseSaveData::Key(0), [](auto&) {}, [] { BaseAt(0).ClickUpgradeButton(); }},
      {"buying a robot kind", game::BaseState::UnlockedRobotsKey(0),
       [](testing_support::GameProcess& game) {
         // Robot cards buy for the base whose menu is open, so the menu is opened first and given
         // two frames to settle.
         game::RobotMenuManager::Instance->OpenMenu(&BaseAt(0));
         game.Frames(2);
       },
       [] { BuyKind(RobotType::BurstRifle); }},
      {"upgrading the barricade", game::SaveKeys::barricadeKey, [](auto&) {},
       [] { game::BaseBarricada::Instance->Upgrade(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TempFolder folder;
    // Each case gets its own folder and game. The folder is declared first, so it is destroyed
    // last, after the game that uses its file.
    testing_support::GameProcess game(folder.Path());
    game::MainMenuManager::Instance->SetPageState(game::MainMenuManager::PageState::UpgradeMenu);
    game.Seconds(0.5f);
    c.open(game);
    // Longer than the 0.25 s throttle, so the deposit below raises its events and starts a fresh
    // interval for the purchase to fall into.
    game.Seconds(0.5f);
    game::Player& player = *game::Player::Instance;
    player.ChangeMoney(1000.0f);  // raises the money events; the next change within 0.25 s does not
    game.Frames(10);
    const std::string before = game.store().GetString(c.boughtKey, "");
    const float wallet = player.money;
    c.buy();
    ASSERT_LT(player.money, wallet) << "the purchase was made";

    // A second store is opened on the same file while the game still runs, so the checks see what
    // has reached the disk, not just what the running game holds in its own store.
    const auto file = platform::SqliteSettingsStore::Open(folder.Path() / platform::DataFolder::kSettingsFileName);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetInt(game::CoinsCounter::kCoinsKey, -1), game::CoinsCounter::StoredAmount(player.money));
    EXPECT_NE(file->GetString(c.boughtKey, ""), before) << "what it bought is stored";
    EXPECT_EQ(file->GetString(c.boughtKey, ""), game.store().GetString(c.boughtKey, ""));
  }
}

}  // namespace
