// Loading the game scene again, as a return from another scene does: the
// managers kept across loads serve the new scene's interface and battle.
#include "game/flow/GameScene.h"
#include "game/waves/WaveManager.h"
#include "support/GameSceneFixture.h"

namespace {

using game::GameManager;
using game::WaveManager;

class SceneReloadTest : public testing_support::GameSceneFixture {
 protected:
  // Plays until the running wave is won or lost; false if it never ends.
  bool PlayWaveToItsEnd() {
    testing_support::RaiseCounter<> won(WaveManager::OnWaveWin);
    testing_support::RaiseCounter<> lost(WaveManager::OnWaveFail);
    for (int second = 0; second < kLongestWaveSeconds && won.count() + lost.count() == 0; ++second) Seconds(1.0f);
    return won.count() + lost.count() == 1;
  }
  static constexpr int kLongestWaveSeconds = 300;
};

TEST_F(SceneReloadTest, AReloadInTheMiddleOfAWaveLeavesAGameThatPlaysOn) {
  Seconds(game::GameScene::kSettleSeconds);
  WaveManager::Instance->StartWave();
  Seconds(8.0f);
  ASSERT_FALSE(gm().gameOver);

  ASSERT_TRUE(world.LoadScene(game::GameScene::kIndex));
  Seconds(game::GameScene::kSettleSeconds);
  EXPECT_EQ(gm().currentPageState, GameManager::PageState::MainMenu);
  EXPECT_TRUE(Shown("MainMenuCanvas"));
  EXPECT_EQ(scene().Find("GameManager"), &gm().gameObject()) << "one kept manager";

  WaveManager::Instance->StartWave();
  Frames(1);
  EXPECT_FALSE(gm().gameOver);
  EXPECT_TRUE(Shown("ProgressCanvas"));
  EXPECT_TRUE(PlayWaveToItsEnd());
  Seconds(GameManager::LevelEndDelay + 0.5f);
  EXPECT_TRUE(Shown("LevelEndScreen"));
}

}  // namespace
