// Every screen of the game at the window sizes players use, read as a
// player reads it: no label over another, none cut by the screen or by the
// key or panel it sits on, none smaller than 12 px on a 360 × 640 phone (and
// as much larger as the screen is).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/bases/BaseManager.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/KillRewards.h"
#include "game/waves/WaveManager.h"
#include "platform/backends/sdl/TextMeasure.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutAudit.h"
#include "support/GameSceneFixture.h"

namespace {

using Page = game::MainMenuManager::PageState;

struct WindowSize {
  // Window size in pixels, not the size the game lays out for: ScreenOfSize turns it into the game
  // box, and that is what the checks measure against.
  int width;
  int height;
};

constexpr WindowSize kSizes[] = {{360, 640}, {540, 960}, {720, 1560}, {960, 540}, {1280, 720}};
// The smallest text at 360 × 640, in pixels.
constexpr float kMinTextPixels = 12.0f;

// The window's game box is the screen the game sees, as the desktop shows it.
struct ScreenOfSize {
  // The casts drop any fraction of a pixel, so the screen is never larger than the box.
  explicit ScreenOfSize(WindowSize window) {
    const platform::Rect box = platform::Letterbox::BoxFor(window.width, window.height);
    platform::Screen::SetSize(static_cast<int>(box.width), static_cast<int>(box.height));
  }
  // The screen size is static state shared by the whole test binary, so it goes back to the
  // default for whatever test runs next.
  ~ScreenOfSize() { platform::Screen::SetSize(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight); }
};

// Declared early because ScreenCase names the class in its callback signature, while the class
// itself needs LayoutCase, which points to a ScreenCase.
class ScreenLayoutTest;

struct ScreenCase {
  const char* name;
  std::function<void(ScreenLayoutTest&)> open;
};

struct LayoutCase {
  WindowSize window;
  // Not owned: points into kScreens, which has static storage and so outlives every case.
  const ScreenCase* screen;
};

// The order of the bases matters. ScreenOfSize comes first, so the screen has its size before
// GameSceneFixture is constructed, and it is destroyed last, so the default size returns only
// after the scene fixture is gone.
class ScreenLayoutTest : private ScreenOfSize,
                         public testing_support::GameSceneFixture,
                         public ::testing::WithParamInterface<LayoutCase> {
 public:
  // GetParam is static, which is why it can be read here before the WithParamInterface base has
  // been constructed.
  ScreenLayoutTest() : ScreenOfSize(GetParam().window) { Seconds(game::GameScene::kSettleSeconds); }

  void Wait(float seconds) { Seconds(seconds); }
  // The ASSERT needs a function returning void, and on failure it leaves only this function; the
  // calling opener carries on.
  void Click(const std::string& button) {
    ASSERT_TRUE(InterfaceObject(button).GetComponent<platform::Button>()->Click()) << button;
  }
  void PlayAWave() {
    game::WaveManager::Instance->StartWave();
    Seconds(3.0f);
  }
  void BetweenWaves() {
    game::WaveManager::Instance->StartWave();
    gm().PlayAgain();
    Frames(2);
  }
  void Finish(bool win) {
    // Set before StartGame, so the level starts with this index already in place.
    game::WaveManager::Instance->currentWaveIndex = 3;
    gm().StartGame();
    game::KillRewards::Instance->CollectCoinsInLevel(30);
    Frames(1);
    gm().LevelFinish(win);
    Seconds(1.5f);
  }
  // The last wave of the first map level won: its screen says what resets.
  void FinishMapLevel() {
    game::WaveManager& waves = *game::WaveManager::Instance;
    waves.currentWaveIndex = 14;
    gm().StartGame();
    game::KillRewards::Instance->CollectCoinsInLevel(30);
    Frames(1);
    // Moves the index one past the wave that was started before the level is finished; Finish
    // leaves it where it was.
    ++waves.currentWaveIndex;
    gm().LevelFinish(true);
    Seconds(1.5f);
  }
  void Page(Page page) {
    menu().SetPageState(page);
    Seconds(1.0f);
  }
  // The tighter of the two axes sets the scale, and the scale is capped at 1. A 360 × 640 screen
  // or a larger one asks for 12 px; a 304 × 540 screen gives min(0.844, 0.84375), so about 10.1
  // px.
  float MinPixels() const {
    const float scale = std::min(static_cast<float>(platform::Screen::width()) / 360.0f,
                                 static_cast<float>(platform::Screen::height()) / 640.0f);
    return kMinTextPixels * std::min(scale, 1.0f);
  }
};

// Each opener starts from a freshly built, settled scene, so MainMenu has nothing to do. The names
// end up in test names: keep them unique and made of letters, digits and underscores.
const ScreenCase kScreens[] = {
    {"MainMenu", [](ScreenLayoutTest&) {}},
    {"UpgradePage", [](ScreenLayoutTest& t) { t.Page(Page::UpgradeMenu); }},
    {"RobotMenu",
     [](ScreenLayoutTest& t) {
       t.BetweenWaves();
       t.Page(Page::UpgradeMenu);
       // front() needs at least one base to exist by now.
       game::RobotMenuManager::Instance->OpenMenu(game::BaseManager::Instance->bases.front());
       t.Wait(1.0f);
     }},
    {"WorldMap", [](ScreenLayoutTest& t) { t.Page(Page::MapMenu); }},
    {"Wave", [](ScreenLayoutTest& t) { t.PlayAWave(); }},
    {"Pause",
     [](ScreenLayoutTest& t) {
       t.PlayAWave();
       t.Click("ConfigButton");
       t.Wait(1.0f);
     }},
    {"Settings",
     [](ScreenLayoutTest& t) {
       t.Click("ConfigButton");
       t.Wait(1.0f);
     }},
    {"LevelEndWin", [](ScreenLayoutTest& t) { t.Finish(true); }},
    {"LevelEndLoss", [](ScreenLayoutTest& t) { t.Finish(false); }},
    {"LevelEndMapLevelCleared", [](ScreenLayoutTest& t) { t.FinishMapLevel(); }},
    {"GiveUpConfirm",
     [](ScreenLayoutTest& t) {
       t.PlayAWave();
       t.Click("Play Again");
     }},
};

TEST_P(ScreenLayoutTest, EveryLabelIsWholeApartAndLargeEnough) {
  std::string error;
  const std::unique_ptr<platform::TextMeasure> measure =
      platform::TextMeasure::Load(LANEHOLD_FONT_PATH, &error);
  // Ends the test here if the font did not load, since the callback below dereferences the
  // pointer.
  ASSERT_NE(measure, nullptr) << error;
  GetParam().screen->open(*this);
  const std::vector<std::string> faults = platform::LayoutAudit::Check(
      scene(), [&measure](const platform::Text& text, platform::Rect area) { return measure->Ink(text, area); },
      MinPixels());
  // All faults go into one message, so a single run shows everything wrong with a screen at that
  // size.
  std::string all;
  for (const std::string& fault : faults) all += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

std::vector<LayoutCase> AllCases() {
  std::vector<LayoutCase> cases;
  // Must stay a reference: the address stored below has to be that of the array element, not of a
  // loop copy that dies with the iteration.
  for (const ScreenCase& screen : kScreens) {
    for (const WindowSize size : kSizes) cases.push_back({size, &screen});
  }
  return cases;
}

// Gives suffixes such as MainMenu_360x640. The size is part of the name because each screen occurs
// once per window, and gtest requires unique names.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return std::string(info.param.screen->name) + "_" +
                                  std::to_string(info.param.window.width) + "x" +
                                  std::to_string(info.param.window.height);
                         });

}  // namespace
