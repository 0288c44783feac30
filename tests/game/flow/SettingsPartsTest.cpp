// The settings panel's parts on their own: the stored vibration at start-up,
// the graphics choice, the frame-rate limiter and the pop-in.
#include <chrono>
#include <vector>

#include "game/flow/Configbtn.h"
#include "game/flow/FrameRateLimiter.h"
#include "game/flow/PlayerSettings.h"
#include "game/flow/QualitySwitcher.h"
#include "game/flow/ToggleButton.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderQuality.h"
#include "platform/services/Haptics.h"
#include "support/WorldFixture.h"

namespace {

using game::FrameRateLimiter;
using platform::Haptics;
using platform::QualitySettings;

// Vibration and quality are static settings that outlive the world, so the destructor puts both
// back for the tests that follow.
class SettingsPartsTest : public testing_support::WorldFixture {
 protected:
  ~SettingsPartsTest() override {
    Haptics::SetEnabled(true);
    QualitySettings::SetLevel(QualitySettings::kDefaultLevel);
  }
};

// The panel is closed at start-up, so its own opening cannot be what turns
// a stored "off" into no buzzing.
TEST_F(SettingsPartsTest, TheStoredVibrationIsInForceFromTheStart) {
  struct Case {
    const char* name;
    int stored;  // -1: absent
    bool enabled;
  };
  // Only a stored 1 switches vibration on. A missing key and a value such as 7 both read as off.
  for (const Case c : {Case{"fresh install", -1, false}, Case{"off", 0, false}, Case{"on", 1, true},
                       Case{"damaged", 7, false}}) {
    SCOPED_TRACE(c.name);
    // Clears what the pass before stored, so that a negative number really leaves the key absent.
    store.DeleteAll();
    if (c.stored >= 0) store.SetInt("Vibration", c.stored);
    // Starts from the opposite of what is expected, so the check passes only if the new component
    // sets the value itself.
    Haptics::SetEnabled(!c.enabled);
    Create("settings").AddComponent<game::PlayerSettings>();
    EXPECT_EQ(Haptics::enabled(), c.enabled);
  }
}

TEST_F(SettingsPartsTest, StoredVolumesOutsideTheSliderRangeReadAsItsEnds) {
  // Values outside 0 to 1 are clamped to the nearer end: 4 reads as 1 and -1 reads as 0.
  store.SetFloat("MusicVolume", 4.0f);
  store.SetFloat("SoundVolume", -1.0f);
  EXPECT_FLOAT_EQ(game::PlayerSettings::MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(game::PlayerSettings::SoundVolume(), 0.0f);
}

TEST_F(SettingsPartsTest, AnUnknownQualityIsLoggedAndTheMarkersShowBalanced) {
  auto& switcher = Create("quality").AddComponent<game::QualitySwitcher>();
  std::vector<game::ToggleButton*> buttons;
  for (const char* name : {"performant", "balanced"}) {
    platform::GameObject& button = Create(name);
    auto& toggle = button.AddComponent<game::ToggleButton>();
    toggle.isSelected = &Create(std::string(name) + " marker");
    buttons.push_back(&toggle);
  }
  // The indexes follow the order of the names in the loop above.
  switcher.performantButton = buttons[0];
  switcher.balancedButton = buttons[1];
  // Starting from Performant makes both results below visible: the level has to stay, while the
  // marker has to move.
  switcher.SetQuality("Performant");
  ASSERT_TRUE(buttons[0]->selected());

  switcher.SetQuality("Ultra");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Quality level not found: Ultra"));
  EXPECT_EQ(QualitySettings::level(), QualitySettings::Find("Performant")) << "the level in force stays";
  EXPECT_FALSE(buttons[0]->selected());
  EXPECT_TRUE(buttons[1]->selected());
}

TEST_F(SettingsPartsTest, TheLimiterSleepsWhatIsLeftOfTheFrameInWholeMilliseconds) {
  struct Case {
    float maxFrames;
    float frameMilliseconds;
    int sleep;
  };
  // The sleep is 1000 / maxFrames less the time already spent, cut to whole milliseconds and never
  // below zero. At 30 frames a second a frame has 33.3 ms: after 10 ms 23 are left, after 33 ms
  // only 0.3, which becomes 0, and after 50 ms none. At 59 it has 16.9 ms, so 1.5 ms spent leaves
  // 15.
  for (const Case c : {Case{30, 10, 23}, Case{30, 33, 0}, Case{30, 50, 0}, Case{4, 0, 250}, Case{59, 16.9f, 0},
                       Case{59, 1.5f, 15}}) {
    EXPECT_EQ(FrameRateLimiter::SleepMilliseconds(c.maxFrames, c.frameMilliseconds), c.sleep)
        << c.maxFrames << " fps, " << c.frameMilliseconds << " ms";
  }
}

TEST_F(SettingsPartsTest, TheLimiterRaisesTooLowACapAndLeavesSixtyAndUpAlone) {
  auto& limiter = Create("limiter").AddComponent<FrameRateLimiter>();
  std::vector<std::chrono::milliseconds> sleeps;
  // Records the sleeps instead of making them, so the test does not wait and can look at each
  // length.
  limiter.sleep = [&sleeps](std::chrono::milliseconds ms) { sleeps.push_back(ms); };
  Frames(5);
  EXPECT_TRUE(sleeps.empty()) << "the default cap of 9999";
  limiter.MaxFrames = 60.0f;
  Frames(5);
  EXPECT_TRUE(sleeps.empty());

  // One frame a second is below the lowest cap allowed, so the limiter has to raise the field
  // itself before it works out its sleeps.
  limiter.MaxFrames = 1.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(limiter.MaxFrames, FrameRateLimiter::kMinFrames);
  ASSERT_EQ(sleeps.size(), 2u) << "the test's frames take far less than a quarter second";
  for (const std::chrono::milliseconds ms : sleeps) {
    EXPECT_GT(ms.count(), 0);
    // A quarter second is a whole frame at four frames a second, so no sleep may be longer.
    EXPECT_LE(ms.count(), 250);
  }
}

TEST_F(SettingsPartsTest, APanelPopsInFrameByFrameEvenWithTimeFrozenAndShrinksAway) {
  // The growth counts frames, not game time, so it must run the same with the clock stopped.
  platform::Time::SetTimeScale(0.0f);
  platform::GameObject& panel = Create("panel");
  auto& pop = panel.AddComponent<game::Configbtn>();
  // The scale is zero as soon as the component is added, so the panel is never seen at full size
  // before it grows.
  EXPECT_EQ(panel.transform().localScale(), platform::Vector3::zero());
  std::vector<float> scales;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    scales.push_back(panel.transform().localScale().x);
  }
  // Each frame adds 0.2, so the fifth reaches 1.0, and the sixth shows that the growth stops
  // there.
  EXPECT_EQ(scales, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}));
  EXPECT_FALSE(pop.grow);

  pop.Shrink();
  // Shrinking takes the same five frames and ends by switching the panel off.
  Frames(5);
  EXPECT_FALSE(panel.activeSelf());
  panel.SetActive(true);
  EXPECT_EQ(panel.transform().localScale(), platform::Vector3::zero()) << "each showing pops in again";
  platform::Time::SetTimeScale(1.0f);
}

}  // namespace
