/*
 * Checks when progress is saved and loaded: which triggers raise the save event, how the delayed
 * load holds them back, and when snapshot files are written. Build puts a wallet, a cover, a
 * recording owner and the manager into the scene, and the tests then drive time, pause, quit and
 * keys. A save request before the load has run is dropped, so most tests first let more than half
 * a second pass. The last test runs the loading screen in a world of its own and raises the load
 * event by hand.
 */
#include "game/economy/SaveManager.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/core/WaveLoop.h"
#include "game/economy/JsonSaveSystem.h"
#include "game/economy/Player.h"
#include "game/bases/SaveHelper.h"
#include "game/economy/SaveKeys.h"
#include "game/presentation/LoadingScreen.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/store/DataFolder.h"
#include "platform/ui/Image.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using game::SaveManager;

// An owner of saved state as the real ones are: it writes its key on the
// save event and asks for a flush at once.
class CountingOwner : public platform::Behaviour {
 public:
  void OnEnable() override {
    Listen(SaveManager::OnSave, [this] {
      ++saves;
      // The stored value is the running count, so a write that should not have happened also shows
      // up in the store, not just in the counter.
      platform::Settings::Store().SetInt(key, saves);
      platform::Settings::Store().Save();
    });
    // Records the frame number rather than the time, which lets the tests compare load moments
    // exactly.
    Listen(SaveManager::OnLoad, [this] { loads.push_back(platform::Time::frameCount()); });
  }
  std::string key = "owner";
  int saves = 0;
  std::vector<int> loads;
};

class SaveManagerTest : public testing_support::WorldFixture {
 protected:
  // Called by the tests rather than from a constructor, because they need different load settings
  // and one sets the data folder first.
  void Build(bool load) {
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& wallet = Create("Player");
    player = &wallet.AddComponent<game::Player>();
    cover = &Create("Cover");
    // Starts hidden, so a visible cover can only be the manager's doing.
    cover->SetActive(false);
    owner = &Create("Owner").AddComponent<CountingOwner>();
    manager = &Create("SaveManager").AddComponent<SaveManager>();
    manager->loadingScreen = cover;
    manager->load = load;
    manager->developerKeys = true;
  }

  game::Player* player = nullptr;
  platform::GameObject* cover = nullptr;
  CountingOwner* owner = nullptr;
  SaveManager* manager = nullptr;
};

TEST_F(SaveManagerTest, LoadsHalfASecondAfterStartAndRefreshesTheWalletAQuarterSecondLater) {
  Build(true);
  // No frame has run yet at this point: the cover has to be up by the time the scene is built, not
  // from the first update on.
  EXPECT_TRUE(cover->activeSelf()) << "the loading screen covers the scene from the start";
  int moneyEvents = 0;
  const platform::Subscription money = game::Player::OnPlayerMoneyChangedAmount.Listen([&](float) { ++moneyEvents; });
  Seconds(1.0f);
  // Start runs in frame 1, so 0.5 s later is frame 31.
  EXPECT_EQ(owner->loads, std::vector<int>{31});
  EXPECT_EQ(moneyEvents, 1) << "ChangeMoney(0) at 0.75 s lets every listener see the restored amount";
}

// The fresh scene must never be written over stored progress: every save
// trigger before the load has run is ignored, and all of them work after.
TEST_F(SaveManagerTest, NoTriggerSavesBeforeTheLoadHasRunAndEveryTriggerSavesAfter) {
  Build(true);
  // An early save would have put 1 here, the owner's first count, so a surviving 41 proves that
  // stored progress was not overwritten.
  store.SetInt("owner", 41);
  // One frame lets the manager start, so the triggers below meet a running manager whose load is
  // still pending.
  Frames(1);
  const auto pullEveryTrigger = [this] {
    game::WaveManager::OnWaveStart.Raise();
    game::WaveLoop::OnWaveEnd.Raise();
    manager->PlayerChangedMoney(5.0f);
    SaveManager::SaveProgress();
    world.SetPaused(true);
    world.SetPaused(false);
  };
  pullEveryTrigger();
  EXPECT_EQ(owner->saves, 0);
  EXPECT_EQ(store.GetInt("owner"), 41);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Save skipped: the stored progress is not loaded yet"));

  // Thirty more frames after the first reach frame 31, the frame in which the load runs.
  Seconds(0.5f);
  ASSERT_EQ(owner->loads.size(), 1u);
  pullEveryTrigger();
  EXPECT_EQ(owner->saves, 5) << "wave start, wave end, money, SaveProgress and pause; not the resume";
  world.Quit();
  EXPECT_EQ(owner->saves, 6);
}

// With loading off there is no load to wait for, so saves must not be held back. The cover stays
// up because the load is what would take it away.
TEST_F(SaveManagerTest, WithLoadingOffNothingIsRestoredTheCoverStaysAndSavesStillWrite) {
  Build(false);
  Seconds(2.0f);
  EXPECT_TRUE(owner->loads.empty());
  EXPECT_TRUE(cover->activeSelf());
  manager->Save();
  EXPECT_EQ(owner->saves, 1);
}

TEST_F(SaveManagerTest, OnlyARealNonZeroMoneyChangeSaves) {
  Build(true);
  // Past the load at 0.5 s; before it every case would count zero saves and the table would prove
  // nothing.
  Seconds(0.6f);
  const struct {
    float amount;
    // Negative zero compares equal to zero, so it does not save. NaN compares unequal to
    // everything, so a bare "not zero" test would let it through and it needs its own check.
    // Infinity counts as a change.
    int saves;
  } cases[] = {{0.0f, 0}, {-0.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {5.0f, 1}, {-3.0f, 1},
               {std::numeric_limits<float>::infinity(), 1}};
  for (const auto& c : cases) {
    // The owner's count keeps growing through the table, so each case is judged by the difference
    // it makes.
    const int before = owner->saves;
    manager->PlayerChangedMoney(c.amount);
    EXPECT_EQ(owner->saves - before, c.saves) << c.amount;
  }
}

TEST_F(SaveManagerTest, TheSAndLKeysSaveAndLoadOnlyWhenDeveloperKeysAreOn) {
  Build(true);
  Seconds(0.6f);
  platform::InputSystem& input = platform::InputSystem::Of(world);
  const auto press = [&](platform::KeyCode key) {
    // The frame after KeyDown lets the manager see the press, and the one after KeyUp lets it see
    // the release, so the next press is a new one.
    input.KeyDown(key);
    Frames(1);
    input.KeyUp(key);
    Frames(1);
  };
  press(platform::KeyCode::S);
  press(platform::KeyCode::L);
  EXPECT_EQ(owner->saves, 1);
  // Two loads: the one after start and the one from the L key.
  EXPECT_EQ(owner->loads.size(), 2u);

  // The flag is switched on the running manager, so it has to be read at each press and not just
  // once at start.
  manager->developerKeys = false;
  press(platform::KeyCode::S);
  press(platform::KeyCode::L);
  EXPECT_EQ(owner->saves, 1);
  EXPECT_EQ(owner->loads.size(), 2u);
}

TEST_F(SaveManagerTest, SnapshotsOnPauseAndQuitAtMostOncePerSecondNamedByTheLevel) {
  const testing_support::TempFolder folder;
  platform::DataFolder::Set(folder.Path());
  Build(true);
  auto& helper = Create("SaveHelper").AddComponent<game::SaveHelper>();
  // The stored level gives the snapshot its number: level 3 is written to save_3.json.
  store.SetInt(game::SaveKeys::levelkey, 3);
  const std::filesystem::path file = folder.Path() / "Corvane" / "V0000" / "save_3.json";
  int raised = 0;
  const platform::Subscription onSave = game::SaveHelper::OnSave.Listen([&] { ++raised; });

  Seconds(0.5f);
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing in the first second";
  // Brings the time to 1.1 s, just past the first second in which no snapshot is written.
  Seconds(0.6f);
  // Sets the field directly instead of calling ChangeMoney, so the pause below is what writes the
  // amount.
  player->money = 12.5f;
  world.SetPaused(true);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "pause True"));
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(game::JsonSaveSystem::Load("/Corvane/V0000/", 3), R"({"1":{"money":12.5},"8":{"unlockedRobots":[]}})");

  // With the file gone, a second write would be visible as the file coming back.
  std::filesystem::remove(file);
  world.Quit();
  EXPECT_FALSE(std::filesystem::exists(file)) << "a quit right after the pause writes no second snapshot";
  EXPECT_EQ(raised, 1);
  world.SetPaused(false);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "pause False"));
  // A full second after the last snapshot the limit has run out, so the next pause writes again,
  // and saveTimer then holds the time of that write.
  Seconds(1.0f);
  world.SetPaused(true);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(helper.saveTimer, platform::Time::time());
  platform::DataFolder::Set({});
}

// The loading screen takes presses until the load has run, then fades its
// background and icon out in half a second while the icon grows.
TEST(LoadingScreenTest, FadesOutOnTheLoadEventAndHidesWhenTheFadeEnds) {
  platform::LogCapture log;
  platform::World world;
  platform::HeadlessClock clock(world);
  platform::GameObject& screen = world.scene().CreateObject("Loading");
  auto& background = screen.AddComponent<platform::Image>();
  platform::GameObject& iconObject = world.scene().CreateObject("Icon", &screen.transform());
  auto& icon = iconObject.AddComponent<platform::Image>();
  auto& loading = screen.AddComponent<game::LoadingScreen>();
  loading.background = &background;
  loading.loadingIcon = &icon;
  // Lets the components start before the event is raised; an event raised earlier could miss the
  // loading screen.
  clock.Frames(1);
  EXPECT_TRUE(background.raycastTarget);

  SaveManager::OnLoad.Raise();
  EXPECT_FALSE(background.raycastTarget) << "the game is playable as soon as the load has run";
  // Fifteen frames are 0.25 s, half of the fade. The wide alpha range checks that it is under way
  // without fixing the shape of the curve.
  clock.Frames(15);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_GT(background.color.a, 0.2f);
  EXPECT_LT(background.color.a, 0.8f);
  EXPECT_GT(iconObject.transform().localScale().x, 2.0f);
  // Makes 31 frames since the event, one more than the 30 of the half-second fade, so the end has
  // been reached despite rounding in the summed time steps.
  clock.Frames(16);
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_FLOAT_EQ(icon.color.a, 0.0f);
  EXPECT_NEAR(iconObject.transform().localScale().x, game::LoadingScreen::kIconEndScale, 1e-4f);
}

}  // namespace
