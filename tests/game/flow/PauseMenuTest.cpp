// The corner button in the running game: pause during a wave, settings
// between waves, the pause on a lost focus and the fast-forward.
#include <string>
#include <vector>

#include "game/combat/Robot.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/PauseMenu.h"
#include "game/waves/WaveManager.h"
#include "game/waves/WaveTimer.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameSceneFixture.h"

namespace {

using game::ConfigButton;
using game::PauseMenu;
using platform::Time;

// Works the interface by clicking objects found by name, then reads the effect from the time
// scale, the panels and the units in the scene.
class PauseMenuTest : public testing_support::GameSceneFixture {
 protected:
  PauseMenuTest() { Seconds(1.0f); }  // past the start-up load

  void Press(const std::string& button) {
    // A refused click is a failure here. The assertion leaves just this helper, so the calling
    // test carries on after it.
    ASSERT_TRUE(InterfaceObject(button).GetComponent<platform::Button>()->Click()) << button;
  }
  // Looks at the parents too: an object inside a closed panel counts as inactive.
  bool Active(const std::string& name) { return InterfaceObject(name).activeInHierarchy(); }
  // Play, then long enough for the first zombie to walk.
  void PlayAWave() {
    game::WaveManager::Instance->StartWave();
    Seconds(3.0f);
  }
  // Takes active enemies alone, leaving out the player's robots and those switched off. Positions
  // come in scene order, so two lists can be compared entry by entry while the set of walkers is
  // unchanged.
  std::vector<platform::Vector3> ZombiePositions() {
    std::vector<platform::Vector3> positions;
    scene().ForEachBehaviour([&positions](platform::Behaviour& behaviour) {
      auto* robot = dynamic_cast<game::Robot*>(&behaviour);
      if (robot && robot->isEnemy && robot->gameObject().activeInHierarchy()) {
        positions.push_back(robot->transform().position());
      }
    });
    return positions;
  }
  // The scene must contain a wave timer, since the result is dereferenced; with several, the last
  // one visited is returned.
  game::WaveTimer& Timer() {
    game::WaveTimer* found = nullptr;
    scene().ForEachBehaviour([&found](platform::Behaviour& b) {
      if (auto* timer = dynamic_cast<game::WaveTimer*>(&b)) found = timer;
    });
    return *found;
  }
};

// A routine of its own on game time, to see what a pause does to every wait.
class Waiter : public platform::Behaviour {
 public:
  bool done = false;
  platform::Routine Wait(float seconds) {
    co_await platform::WaitSeconds{seconds};
    done = true;
  }
};

TEST_F(PauseMenuTest, BetweenWavesThePanelOpensWithoutFreezingTime) {
  Press("ConfigButton");
  EXPECT_TRUE(ConfigButton::open);
  EXPECT_TRUE(Active("ConfigMenu"));
  EXPECT_FALSE(Active("Pause Overlay"));
  EXPECT_FALSE(PauseMenu::isPaused);
  // Between waves the same button opens the panel as settings, so game time must keep running.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Active("Settings Look"));
  EXPECT_FALSE(Active("Pause Look"));

  Press("ConfigButton");
  EXPECT_FALSE(ConfigButton::open);
  EXPECT_FALSE(Active("ConfigMenu"));
}

TEST_F(PauseMenuTest, DuringAWaveThePanelFreezesUnitsRoutinesAndTheTimerUntilClosed) {
  PlayAWave();
  EXPECT_TRUE(Active("Pause Look"));
  EXPECT_FALSE(Active("Settings Look"));
  const std::vector<platform::Vector3> walking = ZombiePositions();
  // Without a walker the later position checks would compare empty lists and prove nothing.
  ASSERT_FALSE(walking.empty());
  auto& waiter = Create("waiter").AddComponent<Waiter>();
  // Started with no frame before the pause, so the whole second of waiting is still ahead when
  // time freezes.
  waiter.StartRoutine(waiter.Wait(1.0f));

  Press("ConfigButton");
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Active("Pause Overlay"));
  EXPECT_EQ(InterfaceObject("Pause Text").GetComponent<platform::Text>()->text(), "Pause");
  const float timerAtPause = Timer().timer;
  const float gameTimeAtPause = Time::time();
  const int zombiesAtPause = static_cast<int>(walking.size());

  // Five seconds at 60 frames a second, far beyond the waiter's one second, so a wait that ignored
  // the pause would have finished.
  Frames(300);
  EXPECT_EQ(ZombiePositions(), walking) << "nobody walks";
  EXPECT_EQ(static_cast<int>(ZombiePositions().size()), zombiesAtPause) << "nobody spawns";
  EXPECT_FLOAT_EQ(Timer().timer, timerAtPause);
  EXPECT_FLOAT_EQ(Time::time(), gameTimeAtPause);
  EXPECT_FALSE(waiter.done);

  Press("ConfigButton");
  EXPECT_FALSE(PauseMenu::isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active("Pause Overlay"));
  // The wait resumes where it stopped and needs its full second of game time.
  Seconds(1.0f);
  EXPECT_TRUE(waiter.done);
  EXPECT_NE(ZombiePositions(), walking);
  EXPECT_GT(Timer().timer, timerAtPause);
}

TEST_F(PauseMenuTest, TheCloseButtonAndLeavingTheWaveResumeToo) {
  for (const char* leave : {"Settings Close", "Play Again"}) {
    SCOPED_TRACE(leave);
    PlayAWave();
    Press("ConfigButton");
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The rows appear while the time scale is 0, so their entrance cannot depend on scaled game
    // time.
    Seconds(1.5f);  // the close row, the last, has appeared
    Press(leave);
    EXPECT_FALSE(ConfigButton::open);
    if (std::string(leave) == "Play Again") {
      EXPECT_TRUE(Active("Give Up Confirm")) << "the X asks in the pause panel's place";
      // Closing the panel this way does not resume the game; time stays frozen until the player
      // confirms leaving.
      EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
      Press("Give Up Leave");
      EXPECT_TRUE(gm().gameOver);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The close button leaves the wave running, so this returns to the menu before the next round
    // starts a new one.
    gm().PlayAgain();
    Frames(2);
  }
}

TEST_F(PauseMenuTest, LosingFocusMidWaveOpensThePauseAndComingBackLeavesItToThePlayer) {
  PlayAWave();
  // No frame runs before the checks, so the pause must take hold within the call itself.
  world.SetPaused(true);
  EXPECT_TRUE(ConfigButton::open);
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  world.SetPaused(false);
  Frames(10);
  EXPECT_TRUE(PauseMenu::isPaused) << "back in the window, the wave waits for the button";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  Press("ConfigButton");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  // Paused by the player, then away and back: still the player's pause.
  Press("ConfigButton");
  world.SetPaused(true);
  // Losing focus must open the panel rather than toggle it: a toggle would close the one the
  // player already opened and resume the wave.
  world.SetPaused(false);
  EXPECT_TRUE(PauseMenu::isPaused);
  EXPECT_TRUE(ConfigButton::open);
}

TEST_F(PauseMenuTest, LosingFocusInTheMenusNeitherPausesNorOpensThePanel) {
  // The same loss of focus as in a wave, but with no wave running there is nothing to hold.
  world.SetPaused(true);
  EXPECT_FALSE(ConfigButton::open);
  EXPECT_FALSE(PauseMenu::isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  world.SetPaused(false);
}

TEST_F(PauseMenuTest, FastForwardDoublesAWaveGivesWayToThePauseAndIsKeptForTheNextWave) {
  EXPECT_FALSE(game::GameSpeed::Instance->fast) << "off at every start";
  EXPECT_FALSE(Active("Fast Forward")) << "on the in-play header only";
  game::WaveManager::Instance->StartWave();
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  Press("Fast Forward");
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  EXPECT_TRUE(Active("Fast Forward On"));

  Press("ConfigButton");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  Press("Fast Forward");  // a change under the pause waits for the resume
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  // The first press under the pause turned fast-forward off and this one turns it on again, so the
  // resume must return to 2 and not to 1.
  Press("Fast Forward");
  Press("ConfigButton");
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f) << "back to the player's speed";

  game::WaveManager::Instance->WaveFailed();
  // Failing the wave drops the speed to normal but keeps the choice, which the next StartWave
  // applies again.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the result pages keep their pace";
  gm().PlayAgain();
  Frames(2);
  game::WaveManager::Instance->StartWave();
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f) << "the choice lasts the session";
  Press("Fast Forward");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuTest, FastForwardRunsTheWaveTimerTwiceAsFast) {
  game::WaveManager::Instance->StartWave();
  Press("Fast Forward");
  Frames(1);
  const float before = Timer().timer;
  Seconds(1.0f);
  // One second of frames at double speed adds 2 to the timer. A frame is then worth about 0.033 s
  // of game time, so the tolerance of 0.05 allows for one frame either way.
  EXPECT_NEAR(Timer().timer - before, 2.0f, 0.05f);
}

TEST_F(PauseMenuTest, APauseDestroyedWithItsSceneLeavesTheGameRunning) {
  PlayAWave();
  Press("ConfigButton");
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
  // The pause flag and the time scale are static and outlive the button. Unless its destruction
  // resets them, whatever runs next would start frozen.
  scene().Destroy(InterfaceObject("ConfigButton"));
  Frames(1);
  EXPECT_FALSE(PauseMenu::isPaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
