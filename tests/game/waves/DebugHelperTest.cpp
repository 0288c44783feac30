/*
 * Exercises the developer shortcuts in the real scene: jumping to a wave with the money that goes
 * with it, clearing the running wave with A and sending a procedural wave with P. The fixture
 * replaces the manager's levels, silences the scene's own helper and adds one under the test's
 * control. The key tests first start a wave, then press the key with its switch off and on, so the
 * switch is the one difference between the two presses.
 */
#include "game/combat/RobotManager.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/flow/GameManager.h"
#include "game/waves/DebugHelper.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveManager.h"
#include "platform/input/InputSystem.h"
#include "support/GameSceneFixture.h"

namespace {

using game::WaveManager;

// The real scene with a first level of three waves earning 100, 250 and 600.
class DebugHelperTest : public testing_support::GameSceneFixture {
 protected:
  DebugHelperTest() {
    levels.resize(2);
    for (game::EnemyLevelWaves& level : levels) level.Entries.resize(3);
    for (int i = 0; i < 3; ++i) levels[0].Entries[static_cast<std::size_t>(i)].totalEarnings = totals[i];
    manager().waves = {&levels[0], &levels[1]};
    Seconds(1.0f);  // past the load and the lifecycle's guard
    // Starts away from the first level and wave, so a jump shows up as a change and a refused jump
    // can be seen to leave both indices alone.
    manager().currentLevelIndex = 1;
    manager().currentWaveIndex = 2;
    // Developer builds turn the scene's own key on; the test's helper alone listens.
    Object("DebugHelper").GetComponent<game::DebugHelper>()->waveClearKey = false;
    Object("DebugHelper").GetComponent<game::DebugHelper>()->proceduralWaveKey = false;
    helper = &scene().CreateObject("Test Debug").AddComponent<game::DebugHelper>();
  }

  WaveManager& manager() { return *WaveManager::Instance; }
  // The first wave of the first level under way, a second in.
  void PlayTheFirstWave() {
    manager().currentLevelIndex = 0;
    manager().currentWaveIndex = 0;
    manager().StartWave();  // base 0 gets its pistol soldier
    Seconds(0.5f);
  }
  // A key held for two frames, then let go.
  void Press(platform::KeyCode key) {
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.KeyDown(key);
    // The key needs at least one frame while down for an update to see it; the frame after KeyUp
    // lets the release register before the next press.
    Frames(2);
    input.KeyUp(key);
    Frames(1);
  }
  float Money() { return game::Player::Instance->money; }

  std::vector<game::EnemyLevelWaves> levels;
  const int totals[3] = {100, 250, 600};
  game::DebugHelper* helper = nullptr;
};

TEST_F(DebugHelperTest, SetToWaveGivesTheEarningsOfTheWaveBefore) {
  struct Case {
    int wave;
    float money;
  };
  // Wave n gives the total of wave n - 1: wave 2 gives totals[1], 250, and wave 0 has none before
  // it and gives 0. Going from 2 back to 1 lowers the money from 250 to 100, which shows that it
  // is set, not added.
  for (const Case c : {Case{0, 0.0f}, Case{2, 250.0f}, Case{1, 100.0f}}) {
    helper->waveIndex = c.wave;
    ASSERT_TRUE(helper->SetToWave()) << c.wave;
    EXPECT_EQ(manager().currentLevelIndex, 0);
    EXPECT_EQ(manager().currentWaveIndex, c.wave);
    EXPECT_EQ(Money(), c.money) << c.wave;
  }
  // Saved: the stored wallet holds the new money.
  EXPECT_EQ(store.GetInt(game::SaveKeys::normalCoinsKey, -1), 100);
}

TEST_F(DebugHelperTest, SetToWaveRefusesAWaveTheFirstLevelLacks) {
  const float before = Money();
  // Three waves have indices 0 to 2, so 3 is the first one too high and -1 the first too low. Both
  // must leave the level, the wave and the money as they were.
  for (const int wave : {3, -1}) {
    helper->waveIndex = wave;
    EXPECT_FALSE(helper->SetToWave()) << wave;
    EXPECT_EQ(manager().currentLevelIndex, 1);
    EXPECT_EQ(manager().currentWaveIndex, 2);
    EXPECT_EQ(Money(), before);
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "SetToWave: the first level has no wave 3"));
}

TEST_F(DebugHelperTest, TheAKeyClearsTheRunningWaveOnlyWhenTurnedOn) {
  PlayTheFirstWave();
  helper->waveClearKey = false;
  Press(platform::KeyCode::A);
  EXPECT_FALSE(gm().gameOver);
  helper->waveClearKey = true;
  Press(platform::KeyCode::A);
  EXPECT_TRUE(gm().gameOver);
  // Clearing counts as winning the wave: the index moves from 0 to 1 as the game ends.
  EXPECT_EQ(manager().currentWaveIndex, 1);
}

TEST_F(DebugHelperTest, ThePKeySendsTheProceduralWaveSizedToTheMannedBases) {
  PlayTheFirstWave();
  // The sizing leaves no value to read, so its info line in the log is the evidence that it ran.
  const auto sized = [this] {
    for (const platform::LogEntry& entry : log.Entries()) {
      if (entry.level == platform::LogLevel::Info && entry.text.starts_with("total damage")) return true;
    }
    return false;
  };
  const auto spawned = [this] { return game::RobotManager::ZombiesInField(scene()); };
  helper->proceduralWaveKey = false;
  Press(platform::KeyCode::P);
  EXPECT_FALSE(sized());
  EXPECT_EQ(spawned(), 0);

  helper->proceduralWaveKey = true;
  Press(platform::KeyCode::P);
  // Gives the wave a few more frames to put its first zombies on the field.
  Frames(10);
  EXPECT_GT(spawned(), 0);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Warning,
                            "The procedural wave needs a stats container and a procedural wave host"));
  EXPECT_TRUE(sized()) << "each zombie is counted against the base's damage";
}

}  // namespace
