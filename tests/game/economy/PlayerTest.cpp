/*
 * Covers the wallet, the stored level and two pieces of display code on the player component. A
 * money change always reaches the balance and the text, while the two static events are throttled
 * by time, so the tests step the clock to land inside or outside that window. The level lives in
 * the settings store with a cached copy on the component, and the static calls work on the store
 * alone.
 */
#include <vector>

#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using game::Player;

class PlayerTest : public testing_support::WorldFixture {
 protected:
  PlayerTest() {
    platform::Scene::BuildScope scope(scene());
    platform::GameObject& object = Create("Player");
    moneyText = &Create("Money").AddComponent<platform::Text>();
    player = &object.AddComponent<Player>();
    player->moneyText = moneyText;
    // The events are static, so these handlers would outlive the fixture with a dangling this; the
    // destructor removes them by the tokens kept here.
    changed = Player::OnPlayerMoneyChanged.Subscribe([this] { ++changedCount; });
    amounts = Player::OnPlayerMoneyChangedAmount.Subscribe([this](float amount) { reported.push_back(amount); });
  }
  ~PlayerTest() override {
    Player::OnPlayerMoneyChanged.Unsubscribe(changed);
    Player::OnPlayerMoneyChangedAmount.Unsubscribe(amounts);
  }

  Player* player = nullptr;
  platform::Text* moneyText = nullptr;
  int changedCount = 0;
  std::vector<float> reported;
  platform::EventToken changed;
  platform::EventToken amounts;
};

TEST_F(PlayerTest, MoneyEventsAreThrottledAndTheSkippedAmountIsNeverReported) {
  Seconds(1.0f);
  player->ChangeMoney(5.0f);
  // Three frames are 0.05 s, well inside the throttle window, so the second change adds to the
  // balance and the text but raises nothing.
  Frames(3);
  player->ChangeMoney(5.0f);
  EXPECT_FLOAT_EQ(player->money, 10.0f);
  EXPECT_EQ(moneyText->text(), "10");
  EXPECT_EQ(changedCount, 1);
  EXPECT_EQ(reported, std::vector<float>{5.0f});

  Seconds(0.3f);
  player->ChangeMoney(-3.0f);
  // The event carries the amount of its own call and not the sum since the last event: the skipped
  // 5 is missing here. A listener that needs the balance has to read money.
  EXPECT_EQ(reported, (std::vector<float>{5.0f, -3.0f}));
  EXPECT_EQ(moneyText->text(), "7");
}

TEST_F(PlayerTest, NoMoneyEventsInTheFirstQuarterSecond) {
  // Five frames are about 0.08 s of game time; the text follows the balance even when the events
  // are held back.
  Frames(5);
  player->ChangeMoney(1.0f);
  EXPECT_EQ(changedCount, 0);
  EXPECT_EQ(moneyText->text(), "1");
}

TEST_F(PlayerTest, ZeroChangeRefreshesTheTextAndReportsZero) {
  Seconds(1.0f);
  // Writing the field directly updates no text and raises no event. ChangeMoney(0) is the way to
  // publish such a value, which is why zero must not be dropped.
  player->money = 1500.0f;
  player->ChangeMoney(0.0f);
  EXPECT_EQ(moneyText->text(), "1.50k");
  EXPECT_EQ(reported, std::vector<float>{0.0f});
}

TEST_F(PlayerTest, LevelKeyIsCreatedOnFirstReadAndAdvancedByWins) {
  EXPECT_FALSE(store.HasKey(game::SaveKeys::levelkey));
  Frames(1);
  EXPECT_TRUE(store.HasKey(game::SaveKeys::levelkey));  // a fresh install gets 0 at start
  EXPECT_EQ(Player::GetLevels(), 0);
  Player::NextLevel();
  EXPECT_EQ(Player::GetLevels(), 1);
  EXPECT_EQ(player->level, 0);  // the cache only follows GetLevel and SetLevel
  player->SetLevel(7);
  EXPECT_EQ(player->GetLevel(), 7);
  EXPECT_EQ(store.GetInt("_level_v03___000000000000"), 7);
}

TEST(PlayerLevelTest, NextLevelOnAStoreWithoutTheKeyWritesZero) {
  platform::MemorySettingsStore store;
  platform::Settings::Use(&store);
  Player::NextLevel();
  // With the key missing NextLevel creates it at 0 and does not advance to 1. The fallback of -1
  // tells a written 0 from a key that was never stored.
  EXPECT_EQ(store.GetInt(game::SaveKeys::levelkey, -1), 0);
  platform::Settings::Use(nullptr);
}

TEST_F(PlayerTest, LoadingBarFillsInFifthsOverFiveFrameEndsThenHides) {
  platform::GameObject& screen = Create("Loading");
  auto& bar = Create("Bar").AddComponent<platform::Image>();
  player->loadingScreen = &screen;
  player->fillLoadingImage = &bar;
  screen.SetActive(false);

  player->LoadingScreen();
  EXPECT_TRUE(screen.activeSelf());
  std::vector<float> fills;
  for (int frame = 0; frame < 5; ++frame) {
    // The fill is read before each frame ends, so the samples start at 0 and stop at 0.8; the
    // fifth frame hides the screen.
    fills.push_back(bar.fillAmount());
    Frames(1);
  }
  EXPECT_FALSE(screen.activeSelf());
  ASSERT_EQ(fills.size(), 5u);
  const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
  for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-6f) << i;
}

TEST_F(PlayerTest, SpriteShiftsLeftPerDigitShown) {
  auto& icon = Create("Icon").AddComponent<platform::RectTransform>();
  player->spriteTransform = &icon;
  player->shiftPerCharacter = 10.0f;
  player->money = 1500.0f;
  player->ChangeMoney(0.0f);  // "1.50k": three digits
  player->AdjustSpritePosition();
  // "1.50k" has three digits, and 3 * 10 = 30 to the left. The dot and the suffix add no shift.
  EXPECT_FLOAT_EQ(icon.anchoredPosition.x, -30.0f);
  EXPECT_FLOAT_EQ(icon.anchoredPosition.y, 0.0f);
}

}  // namespace
