// The first-run guide across processes on one data folder, a kill included:
// the killed process is a forked child that ends with _exit, so nothing it
// did not flush reaches the settings file.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/combat/Robot.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/Tutorial.h"
#include "game/flow/TutorialAnimationHelper.h"
#include "game/waves/WaveManager.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Settings.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using game::SaveKeys;

// One run of the game as the app makes it, on the folder's settings file.
class GuideProcess : public testing_support::GameProcess {
 public:
  // The guide's state is taken as stored in the folder, which is what these tests carry from one
  // process to the next. The record of sent events is static, so it is emptied here and a test
  // sees only what this run sends afterwards.
  explicit GuideProcess(const std::filesystem::path& folder) : GameProcess(folder, FirstRunGuide::AsStored) {
    platform::AnalyticsService::ClearSent();
  }

  // The true argument lets the search find a guide that is switched off, which GuideRuns needs in
  // order to answer false.
  game::Tutorial& Guide() { return *scene().FindObjectOfType<game::Tutorial>(true); }
  bool GuideRuns() { return Guide().gameObject().activeSelf(); }
  void PressStart() { scene().FindObjectOfType<game::TutorialAnimationHelper>(true)->StartBattle(); }
  void KillTheGuidedZombies() {
    for (game::Robot* zombie : Guide().zombies) zombie->TakeDamage(1e6f, zombie->transform().position());
  }
  float Money() const { return game::Player::Instance->money; }
};

// Runs `play` in a child process that is then killed: its exit code is
// what `play` returned, 0 for what the test wanted.
int RunAndKill(const std::filesystem::path& folder, const std::function<int(GuideProcess&)>& play) {
  // Each test forks before it builds a GuideProcess of its own, so the child does not inherit a
  // running game or an open settings file.
  const pid_t child = fork();
  if (child == 0) {
    GuideProcess process(folder);
    // Ends the child without running the destructor of process, so no orderly shutdown can save
    // anything.
    _exit(play(process));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that died from a signal gives -1, which no test takes for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Prepares a folder as an earlier run would have left it. The store is closed before returning, so
// the values are in the file when the game opens it.
void Store(const std::filesystem::path& folder, const std::function<void(platform::SettingsStore&)>& write) {
  const auto store = platform::SqliteSettingsStore::Open(folder / "settings.db");
  ASSERT_NE(store, nullptr);
  write(*store);
  store->Close();
}

TEST(TutorialRestartTest, AKillRightAfterTheGuidedWaveLeavesTheGuidePlayedForTheNextProcess) {
  const testing_support::TempFolder folder;
  EXPECT_EQ(RunAndKill(folder.Path(),
                       [](GuideProcess& game) {
                         // In this child 1 means that the guide did not run at all, and 2 that it
                         // ran but the wave did not end as expected.
                         if (!game.GuideRuns()) return 1;
                         game.PressStart();
                         game.Seconds(0.5f);
                         game.KillTheGuidedZombies();
                         // Only 0.2 s pass between the last zombie's death and the kill, so the
                         // finished guide has to reach the file by then.
                         game.Seconds(0.2f);
                         return game::GameManager::Instance->gameOver ? 0 : 2;
                       }),
            0);
  GuideProcess next(folder.Path());
  EXPECT_FALSE(next.GuideRuns());
  EXPECT_TRUE(game::GameManager::Instance->gameOver);
  for (const platform::AnalyticsEvent& event : platform::AnalyticsService::Sent()) {
    // rfind with position 0 returns 0 only when the name begins with the prefix, so this says that
    // no step of the guide was reported again.
    EXPECT_NE(event.first.rfind(game::Tutorial::kStepEvent, 0), 0u) << event.first;
  }
}

TEST(TutorialRestartTest, AKillDuringTheGuideNeitherLosesBankedProgressNorGrantsTheIntroMoney) {
  const testing_support::TempFolder folder;
  // A player with banked progress and no guide stored yet (an earlier build).
  Store(folder.Path(), [](platform::SettingsStore& store) {
    // Coins and a level are stored but nothing about the guide, so the guide still runs, for a
    // player who already has something to lose.
    store.SetInt(SaveKeys::normalCoinsKey, 500);
    store.SetInt(SaveKeys::levelkey, 3);
  });
  EXPECT_EQ(RunAndKill(folder.Path(),
                       [](GuideProcess& game) {
                         if (!game.GuideRuns()) return 1;
                         game.PressStart();
                         game.Seconds(2.0f);
                         // The balance must stay at the banked 500, neither replaced by the intro
                         // money nor raised by it.
                         return game.Money() == 500.0f ? 0 : 2;
                       }),
            0);
  // The guide was cut short, so it runs again, and the second start must leave the same money and
  // level in place.
  GuideProcess next(folder.Path());
  EXPECT_TRUE(next.GuideRuns());
  next.Seconds(0.5f);
  EXPECT_FLOAT_EQ(next.Money(), 500.0f);
  EXPECT_EQ(game::Player::GetLevels(), 3);
}

TEST(TutorialRestartTest, ATrueFirstRunStartsFromTheIntroPurseAndARestartKeepsIt) {
  const testing_support::TempFolder folder;
  EXPECT_EQ(RunAndKill(folder.Path(),
                       [](GuideProcess& game) {
                         game.Seconds(0.5f);
                         // The purse of 11 is there before the guide's battle is started, and the
                         // game stands at its first wave.
                         return game.Money() == 11.0f && game::WaveManager::Instance->currentWaveIndex == 0 ? 0 : 2;
                       }),
            0);
  GuideProcess next(folder.Path());
  EXPECT_TRUE(next.GuideRuns());
  next.PressStart();
  next.Seconds(0.5f);
  // The second process begins the guide again on the same folder, and a second grant on top of the
  // first would show as more than 11.
  EXPECT_FLOAT_EQ(next.Money(), 11.0f);
}

}  // namespace
