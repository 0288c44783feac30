// The battle hints in the running game: what each shows during a wave, and
// the settings switch that hides them all, kept across a restart.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/economy/CoinsCounter.h"
#include "game/flow/BattleHintsSetup.h"
#include "game/flow/GameData.h"
#include "game/flow/GameScene.h"
#include "game/flow/SettingsMenu.h"
#include "game/presentation/BarricadeHealthBar.h"
#include "game/presentation/BattleHintsSetting.h"
#include "game/presentation/CoinPops.h"
#include "game/waves/WaveManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/GameSceneFixture.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using platform::Vector2;
using platform::Vector3;

// Where an interface element's middle is, against where a field point shows.
void ExpectOver(platform::GameObject& element, Vector3 world, float raisedBy = 0.0f) {
  const Vector3 expected = platform::Camera::main()->WorldToScreenPoint(world);
  const auto& rect = *element.GetComponent<platform::RectTransform>();
  const Vector2 middle = rect.ScreenRect().center();
  // The raise is given in canvas units and the rectangle's middle in screen pixels, so the raise
  // is scaled first: at a scale of 2, a raise of 10 moves the expected middle 20 pixels up.
  const float scale = rect.canvas()->scaleFactor();
  EXPECT_NEAR(middle.x, expected.x, 0.5f);
  EXPECT_NEAR(middle.y, expected.y + raisedBy * scale, 0.5f);
}

// Every test on this fixture begins with a wave already running. The helpers look their objects up
// afresh on each call and dereference them unchecked, so the scene must hold objects of these
// names.
class BattleHintsTest : public testing_support::GameSceneFixture {
 protected:
  BattleHintsTest() {
    // The scene gets a second to start up before the wave begins, and the two frames after it let
    // the hints catch up with the wave before a test reads them.
    Seconds(1.0f);
    game::WaveManager::Instance->StartWave();
    Frames(2);
  }

  // Goes through the real button, as a player would. ASSERT_TRUE can only stand in a function
  // returning void, so the helper hands nothing back.
  void OpenSettings() { ASSERT_TRUE(InterfaceObject("ConfigButton").GetComponent<platform::Button>()->Click()); }
  game::SettingsMenu& Menu() { return *InterfaceObject("Settings Panel").GetComponent<game::SettingsMenu>(); }
  bool HintsShown() { return InterfaceObject("Battle Hints").activeInHierarchy(); }
  game::BaseWall& Wall() { return *game::BaseWall::Instance; }
  platform::Image& BarFill() { return *InterfaceObject("Barricade Health Fill").GetComponent<platform::Image>(); }
  std::string BarText() { return InterfaceObject("Barricade Health Text").GetComponent<platform::Text>()->text(); }
};

TEST_F(BattleHintsTest, TheBarricadesBarStandsOverItAndFollowsHitsAndAHigherMaximum) {
  ASSERT_TRUE(HintsShown()) << "on for a fresh install";
  platform::GameObject& bar = InterfaceObject("Barricade Health Bar");
  const game::BarricadeHealthBar& health = *bar.GetComponent<game::BarricadeHealthBar>();
  ExpectOver(bar, Wall().transform().position() + health.offset);
  const float full = Wall().maxHealth;
  ASSERT_GT(full, 0.0f);
  EXPECT_FLOAT_EQ(BarFill().fillAmount(), 1.0f);

  // The bar is read only after a frame has run, and a quarter of the maximum taken away leaves it
  // at 0.75.
  Wall().TakeDamage(full * 0.25f, Wall().transform().position());
  Frames(1);
  EXPECT_NEAR(BarFill().fillAmount(), 0.75f, 1e-5f);
  // Both numbers are rounded up to whole points: a maximum of 150 would leave 112.5 and read "113
  // / 150".
  const int left = static_cast<int>(std::ceil(full * 0.75f));
  EXPECT_EQ(BarText(), std::to_string(left) + " / " + std::to_string(static_cast<int>(std::ceil(full))));

  // An upgrade raises the maximum and heals to it, as the barricade's level does.
  Wall().maxHealth = full * 2.0f;
  // Only the maximum has doubled so far, while the health is still 0.75 of the old one, so the bar
  // falls to 0.75 / 2 = 0.375 until the health is set too.
  Frames(1);
  EXPECT_NEAR(BarFill().fillAmount(), 0.375f, 1e-5f);
  Wall().SetHealth(Wall().maxHealth);
  Frames(1);
  EXPECT_FLOAT_EQ(BarFill().fillAmount(), 1.0f);
}

TEST_F(BattleHintsTest, AKillPopsItsCoinsWhereItFellRisingAndFadingAway) {
  platform::GameObject& first = InterfaceObject("Coin Pop 1");
  const game::CoinPops& pops = *InterfaceObject("Battle Hints").GetComponent<game::CoinPops>();
  EXPECT_FALSE(first.activeSelf());
  const Vector3 fell{1.0f, 0.0f, 12.0f};
  // The reward event is raised directly, so no robot has to die and the place and the amount are
  // known exactly.
  game::Robot::OnKillReward.Raise(fell, 15);
  Frames(1);
  ASSERT_TRUE(first.activeSelf());
  const auto& label = *first.GetComponent<platform::Text>();
  EXPECT_EQ(label.text(), "+15");
  // One frame at 60 a second has passed since the kill, so the label is expected at the height
  // Rise gives for that age, above the point where the robot fell.
  const float age = 1.0f / 60.0f;
  ExpectOver(first, fell + pops.offset, game::CoinPops::Rise(age, pops.lifetime, pops.rise));
  EXPECT_LT(label.color.a, 1.0f);

  // With the frame already run, this takes the pop past the end of its lifetime, and its label is
  // switched off again.
  Seconds(pops.lifetime);
  EXPECT_FALSE(first.activeSelf());
  game::Robot::OnKillReward.Raise(fell, 0);
  EXPECT_FALSE(InterfaceObject("Coin Pop 2").activeSelf()) << "nothing earned, nothing shown";
}

TEST_F(BattleHintsTest, MoreKillsAtOnceThanLabelsReuseTheOldestPop) {
  // Each kill is worth its own number, so a label's text tells which kill holds it. No frame runs
  // in between, so the pops don't differ in age and the oldest is the first one raised. With 8
  // labels, the ninth kill would put "+9" on the first label and leave "+2" on the second.
  for (int kill = 1; kill <= game::BattleHintsSetup::kCoinPops + 1; ++kill) {
    game::Robot::OnKillReward.Raise({0.0f, 0.0f, 10.0f}, kill);
  }
  EXPECT_EQ(InterfaceObject("Coin Pop 1").GetComponent<platform::Text>()->text(),
            "+" + std::to_string(game::BattleHintsSetup::kCoinPops + 1));
  EXPECT_EQ(InterfaceObject("Coin Pop 2").GetComponent<platform::Text>()->text(), "+2");
}

TEST_F(BattleHintsTest, TheWavesCoinsCountEveryKillAtOnce) {
  platform::Text& label = *InterfaceObject("Wave Coins Hint").GetComponent<platform::Text>();
  EXPECT_EQ(label.text(), "+0 this wave");
  // Two kills land before the next frame, and the label must then show their sum, 15 + 10 = 25,
  // not just the last one.
  game::CoinsCounter::Instance->CollectCoinsInLevel(15);
  game::CoinsCounter::Instance->CollectCoinsInLevel(10);
  Frames(1);
  EXPECT_EQ(label.text(), "+25 this wave");
}

TEST_F(BattleHintsTest, TheSwitchHidesEveryHintAtOnceAndShowsThemAgain) {
  OpenSettings();
  Frames(1);
  ASSERT_NE(Menu().hintsToggle, nullptr);
  EXPECT_TRUE(Menu().hintsToggle->isOn());
  EXPECT_FALSE(InterfaceObject("Battle Hints Off").activeSelf());

  // No frame runs between the switch and the checks, so hiding the hints and storing the choice
  // must both happen inside the toggle's own change.
  Menu().hintsToggle->SetIsOn(false);
  EXPECT_FALSE(HintsShown());
  // The fallback is the opposite of the expected value, so a missing key fails the check. The read
  // after switching back on uses 0 for the same reason.
  EXPECT_EQ(store.GetInt("BattleHints", 1), 0);
  EXPECT_TRUE(InterfaceObject("Battle Hints Off").activeSelf());
  // A kill while they are hidden leaves nothing to show later.
  game::Robot::OnKillReward.Raise({0.0f, 0.0f, 10.0f}, 10);
  // The first label is the one a fresh kill would take, so it would be showing at the end of the
  // test if the hidden kill had been kept.
  Menu().hintsToggle->SetIsOn(true);
  EXPECT_TRUE(HintsShown());
  EXPECT_EQ(store.GetInt("BattleHints", 0), 1);
  EXPECT_FALSE(InterfaceObject("Coin Pop 1").activeSelf());
}

using BattleHintsSettingTest = testing_support::WorldFixture;

// Only a stored 0 turns the hints off. An absent key and an unexpected number such as 7 both count
// as on.
TEST_F(BattleHintsSettingTest, OnForAFreshInstallAndOffOnlyWhenStoredAsNought) {
  const struct {
    const char* name;
    int stored;  // -1: absent
    bool shown;
  } cases[] = {{"fresh install", -1, true}, {"off", 0, false}, {"on", 1, true}, {"damaged", 7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous row stored, so that the row marked -1 really runs without the key.
    store.DeleteAll();
    if (c.stored >= 0) store.SetInt("BattleHints", c.stored);
    EXPECT_EQ(game::BattleHintsSetting::Enabled(), c.shown);
  }
}

// One run of the game on a real settings file, as the app makes it.
class HintsProcess : public testing_support::GameProcess {
 public:
  using GameProcess::GameProcess;

  void StartWave() {
    game::WaveManager::Instance->StartWave();
    Frames(2);
  }
  // Gives null while the hints are hidden, because the search passes over inactive objects; the
  // restart test reads null as hidden.
  platform::GameObject* Hints() { return scene().Find("Battle Hints"); }
  // The argument lets the search take in inactive objects too, since these runs never open the
  // settings panel.
  game::SettingsMenu& Menu() { return *scene().FindObjectOfType<game::SettingsMenu>(true); }
};

TEST(BattleHintsRestartTest, HintsSwitchedOffStayOffInTheNextRun) {
  const testing_support::TempFolder folder;
  {
    // The inner scope ends the first run before the second one opens the same folder, so the two
    // share nothing but what was stored there.
    HintsProcess first(folder.Path());
    first.StartWave();
    ASSERT_NE(first.Hints(), nullptr) << "shown on a fresh install";
    first.Menu().HintsChanged(false);
    EXPECT_EQ(first.Hints(), nullptr);
  }
  // Nothing in this run touches the switch, so hints that are hidden here can only follow from the
  // stored choice.
  HintsProcess next(folder.Path());
  next.StartWave();
  EXPECT_EQ(next.Hints(), nullptr) << "hidden from the first wave of the next run";
}

}  // namespace
