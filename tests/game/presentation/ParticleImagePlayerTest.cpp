/*
 * Follows coins from a kill or a banking, through their particle flights, to the icons and texts
 * where they land. The first fixture builds only a canvas, a wallet, a counter and a coin; a test
 * then adds the player, collects or banks an amount and steps time to watch bursts, live particles
 * and texts. Amounts are credited at once while the shown numbers wait for the coins, and the
 * tests check the two separately. The last fixture uses the whole game scene to check the flight's
 * target and its place in the drawing order.
 */
#include "game/presentation/ParticleImagePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/CoinsCounter.h"
#include "game/economy/Player.h"
#include "game/core/LevelState.h"
#include "game/presentation/CoinFlightSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/ParticleImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"

namespace {

using game::CoinsCounter;
using game::ParticleImagePlayer;
using platform::LogLevel;
using platform::ParticleImage;
using platform::RectTransform;

// A canvas with the two coin icons, the wallet and the coin counter, and a
// camera looking at a coin lying 10 units in front of it.
class ParticleImagePlayerTest : public testing_support::WorldFixture {
 protected:
  ParticleImagePlayerTest() {
    platform::Scene::BuildScope scope(scene());
    canvas = &Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<RectTransform>();
    wallet = &Create("Player").AddComponent<game::Player>();
    wallet->moneyText = &Create("Money").AddComponent<platform::Text>();
    counter = &Create("CoinsCounter").AddComponent<CoinsCounter>();
    counter->collectedText = &Create("Level Coins").AddComponent<platform::Text>();
    counter->collectedText->SetText("0");
    counter->collectedImage = &Icon("Level Coins Icon", {900.0f, 1600.0f});
    counter->moneyImage = &Icon("Money Icon", {150.0f, 1800.0f});
    Create("Camera").AddComponent<platform::Camera>();
    coin = &Create("Coin");
    coin->transform().SetPosition({1.0f, -2.0f, 10.0f});
  }

  RectTransform& Icon(const char* name, platform::Vector2 centre) {
    // With both anchors on one corner, sizeDelta is the icon's full size, 60 by 60, whatever the
    // canvas measures.
    auto& rect = scene().CreateObject(name, &canvas->transform()).AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = {60.0f, 60.0f};
    return rect;
  }

  ParticleImagePlayer& Build() { return game::CoinFlightSetup::Build(scene(), *canvas, *counter); }
  // Goes through the player's Instance, so it may be used only after Build has made one.
  ParticleImage& Banking() { return *ParticleImagePlayer::Instance->moneyCollectorEffectBurst; }
  float LevelIconScale() const { return counter->collectedImage->transform().localScale().x; }

  platform::GameObject* canvas = nullptr;
  game::Player* wallet = nullptr;
  CoinsCounter* counter = nullptr;
  platform::GameObject* coin = nullptr;
};

TEST_F(ParticleImagePlayerTest, BankingSendsOneCoinPerUnitToTheWalletAtMostFiftyOverAQuarterSecond) {
  Build();
  // Rising amounts, so each flight writes over every burst of the one before.
  const struct {
    std::int32_t banked;
    int particles;
  } cases[] = {{0, 0}, {1, 1}, {8, 8}, {120, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banked);
    counter->CollectCoins(c.banked);
    // Banking nothing starts no flight. The case ends here, as there would be no last burst to
    // read below.
    if (c.particles == 0) {
      EXPECT_FALSE(Banking().isPlaying());
      continue;
    }
    EXPECT_EQ(Banking().attractorTarget, counter->moneyImage);
    EXPECT_EQ(Banking().bursts.size(), static_cast<std::size_t>(c.particles));
    // A single coin leaves at once; with more, the last one leaves a quarter of a second in.
    EXPECT_FLOAT_EQ(Banking().bursts.back().time, c.particles == 1 ? 0.0f : 0.25f);
    Seconds(0.1f);
    if (c.particles > 1) {
      EXPECT_LT(Banking().aliveCount(), c.particles);
    }
    // At 0.3 seconds the last burst is out and no coin has landed yet, so every particle is alive
    // together.
    Seconds(0.2f);
    EXPECT_EQ(Banking().aliveCount(), c.particles);
    Seconds(1.0f);
    EXPECT_EQ(Banking().aliveCount(), 0);
  }
  // The wallet gets the full amounts, 1 + 8 + 120 = 129, although only 50 particles flew for the
  // last one.
  EXPECT_FLOAT_EQ(wallet->money, 129.0f);
}

// The level-end screen banks the coins at once (so a save keeps them) but the
// wallet's text must not show the new total before the coins fly into it.
TEST_F(ParticleImagePlayerTest, TheWalletsTextCountsUpAsTheBankedCoinsLand) {
  Build();
  wallet->ChangeMoney(40.0f);
  counter->CollectCoins(120);
  EXPECT_FLOAT_EQ(wallet->money, 160.0f);
  // The wallet already holds 160, but its text leaves out the 120 still to fly.
  EXPECT_EQ(wallet->moneyText->text(), "40");
  Seconds(0.5f);
  EXPECT_EQ(wallet->moneyText->text(), "40");  // still in the air

  // A purchase while they fly shows at once; the flight's coins still wait.
  wallet->Pay(10.0f);
  // 40 shown less the 10 paid is 30; the 120 in flight are still left out.
  EXPECT_EQ(wallet->moneyText->text(), "30");
  std::vector<float> shown;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    shown.push_back(wallet->shownMoney());
  }
  // The shown amount must not fall at any frame while the coins land.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // More than three frames strictly between 30 and 150 show that the number climbs in steps and
  // does not jump to its end.
  EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](float v) { return v > 30.0f && v < 150.0f; }), 3);
  EXPECT_EQ(wallet->moneyText->text(), "150");
  EXPECT_FLOAT_EQ(wallet->moneyInFlight(), 0.0f);
}

TEST_F(ParticleImagePlayerTest, AFlightCutShortLandsItsCoinsOnTheWalletAtOnce) {
  ParticleImagePlayer& player = Build();
  counter->CollectCoins(8);
  EXPECT_EQ(wallet->moneyText->text(), "0");
  // Switching the player off stops the flight midway; the coins it carried must still reach the
  // wallet's text.
  player.gameObject().SetActive(false);
  EXPECT_EQ(wallet->moneyText->text(), "8");
}

TEST_F(ParticleImagePlayerTest, ASmallBankingAfterALargeOneStillPlaysTheLargeOnesLaterBursts) {
  Build();
  counter->CollectCoins(50);
  // Long enough for the first flight to end, so the particles counted below belong to the second.
  Seconds(1.5f);
  counter->CollectCoins(1);
  Seconds(0.3f);
  EXPECT_EQ(Banking().aliveCount(), 50);
}

TEST_F(ParticleImagePlayerTest, AKillsCoinIsCountedAtOnceAndShownAsItsCoinsArrive) {
  ParticleImagePlayer& player = Build();
  // Taken before collecting, because the flight that is used moves from the front of the pool to
  // the back.
  ParticleImage* first = player.moneyCollectorPool.front();
  // The last argument picks the target: true sends the coins to the level icon, false, as further
  // down, to the wallet's.
  player.CollectMoney(coin->transform(), 5, true);
  EXPECT_EQ(counter->currentLevelAmount, 5);
  EXPECT_EQ(counter->collectedText->text(), "0");
  EXPECT_EQ(first->attractorTarget, counter->collectedImage);
  EXPECT_NE(player.moneyCollectorPool.front(), first);  // handed out in turn
  EXPECT_EQ(player.moneyCollectorPool.back(), first);

  Seconds(0.5f);
  EXPECT_EQ(counter->collectedText->text(), "0");
  float largest = LevelIconScale();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    // The bump is short, so its peak is sampled at every frame.
    largest = std::max(largest, LevelIconScale());
  }
  EXPECT_EQ(counter->collectedText->text(), "5");
  EXPECT_GT(largest, 1.2f);
  EXPECT_LE(largest, 1.4f + 1e-4f);
  // Arrivals closer together than a bump lasts still leave the icon at its size.
  EXPECT_FLOAT_EQ(LevelIconScale(), 1.0f);
  // Once its coins have landed the flight's object is switched off again.
  EXPECT_FALSE(first->gameObject().activeSelf());

  player.CollectMoney(coin->transform(), 2, false);
  // Coins sent to the wallet's icon count towards the level's amount as well: 5 + 2 = 7.
  EXPECT_EQ(counter->currentLevelAmount, 7);
  EXPECT_EQ(player.moneyCollectorPool.back()->attractorTarget, counter->moneyImage);
}

TEST_F(ParticleImagePlayerTest, TheLevelIconDoesNotBumpOnceTheLevelIsOver) {
  // A bare level state with empty overrides; only its gameOver flag matters here.
  struct EndedLevel : game::LevelState {
    void StartGame() override {}
    void LevelFinish(bool) override {}
  } ended;
  ended.gameOver = true;
  game::LevelState::Current = &ended;
  ParticleImagePlayer& player = Build();
  player.CollectMoney(coin->transform(), 4, true);
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    // EXPECT, not ASSERT, so the test runs on to the line that clears Current, which points at a
    // local object.
    EXPECT_FLOAT_EQ(LevelIconScale(), 1.0f);
  }
  EXPECT_EQ(counter->collectedText->text(), "4");
  game::LevelState::Current = nullptr;
}

// A pool of one or none has no flight to spare: the coins must still be
// counted and shown, and the pool must not run dry.
TEST_F(ParticleImagePlayerTest, APoolOfOneOrNoneCountsAndShowsTheCoinsDirectly) {
  scene().RegisterTemplate("Flight", [](platform::GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<ParticleImage>().bursts = {{0.0f, 1}};
  });
  // One behaves like none: the only flight stays in the pool and the coins take the direct way.
  for (const std::int32_t size : {0, 1}) {
    SCOPED_TRACE(size);
    platform::GameObject* object = nullptr;
    {
      // Template name and pool size are set while the build scope is open; the pool is looked at
      // only after it has closed.
      platform::Scene::BuildScope scope(scene());
      object = &scene().CreateObject("Coin Flights", &canvas->transform());
      object->AddComponent<RectTransform>();
      auto& player = object->AddComponent<ParticleImagePlayer>();
      player.moneyCollectorEffect = "Flight";
      player.poolSize = size;
    }
    ParticleImagePlayer& player = *ParticleImagePlayer::Instance;
    // The counter outlives each round, so its amount has to start again from zero.
    counter->currentLevelAmount = 0;
    log.Clear();
    player.CollectMoney(coin->transform(), 3, true);
    player.CollectMoney(coin->transform(), 4, true);
    EXPECT_EQ(counter->currentLevelAmount, 7);
    // No frame has passed since the calls: 3 + 4 = 7 is shown directly, with one logged error for
    // each call.
    EXPECT_EQ(counter->collectedText->text(), "7");
    EXPECT_EQ(log.Count(LogLevel::Error, "No money collector left in pool, adding coins directly"), 2);
    EXPECT_EQ(player.moneyCollectorPool.size(), static_cast<std::size_t>(size));
    // The player must be gone before the next round, since a later player does not take over
    // Instance from a living one.
    scene().Destroy(*object);
    Frames(1);
  }
}

TEST_F(ParticleImagePlayerTest, ALaterPlayerLeavesTheFirstInCharge) {
  ParticleImagePlayer& first = Build();
  auto& second = Create("Second").AddComponent<ParticleImagePlayer>();
  EXPECT_EQ(ParticleImagePlayer::Instance, &first);
  // The second player does not even fill a pool, and banking still plays through the first.
  EXPECT_TRUE(second.moneyCollectorPool.empty());
  counter->CollectCoins(3);
  EXPECT_TRUE(Banking().isPlaying());
}

}  // namespace

namespace {

class CoinFlightsInTheGameTest : public testing_support::GameSceneFixture {};

TEST_F(CoinFlightsInTheGameTest, BankedCoinsFlyToTheWalletIconOverThePages) {
  Seconds(1.0f);
  ParticleImagePlayer* player = ParticleImagePlayer::Instance;
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->levelMoneyImage, nullptr);
  EXPECT_EQ(player->levelMoneyImage->gameObject().name(), "Level Coins Icon");
  // Sets the level's amount by hand, so the eight particles counted below come from a known
  // number.
  CoinsCounter::Instance->currentLevelAmount = 8;
  CoinsCounter::Instance->CollectLevelCoins();
  ParticleImage& banking = *player->moneyCollectorEffectBurst;
  ASSERT_TRUE(Shown("Money Icon"));
  const RectTransform* walletIcon = Object("Money Icon").GetComponent<RectTransform>();
  EXPECT_EQ(banking.attractorTarget, walletIcon);
  Seconds(0.3f);
  ASSERT_EQ(banking.aliveCount(), 8);

  std::vector<platform::GameObject*> drawn;
  platform::CanvasOrder::Objects(scene(), drawn);
  // The place in the drawing order, where a later one is drawn on top. An object that is not in
  // the list gets the list's size.
  const auto at = [&](const platform::GameObject* object) {
    return std::find(drawn.begin(), drawn.end(), object) - drawn.begin();
  };
  const platform::GameObject* particle = nullptr;
  for (const platform::Transform* child : banking.transform().children()) {
    // Particles are children of the flight's object, and an active child is one in the air.
    if (child->gameObject().activeSelf()) particle = &child->gameObject();
  }
  ASSERT_NE(particle, nullptr);
  EXPECT_GT(at(particle), at(&walletIcon->gameObject()));
  // Rules out a particle missing from the list, whose place would also be greater than the icon's.
  EXPECT_LT(at(particle), static_cast<std::ptrdiff_t>(drawn.size()));
}

}  // namespace
