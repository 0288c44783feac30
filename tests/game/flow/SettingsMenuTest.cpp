// The settings panel in the running game: what it shows, what it stores and
// what it applies.
#include <string>
#include <vector>

#include "LaneholdVersion.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsMenu.h"
#include "game/presentation/SoundManager.h"
#include "game/waves/WaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/GameSceneFixture.h"

namespace {

using platform::HapticPreset;
using platform::Haptics;
using platform::QualitySettings;

// Opens the settings panel of a running game through its button, works its sliders, switches and
// quality buttons, and compares the widgets with the settings store, the live audio, haptics and
// quality state, and the marker objects. A test that needs stored values writes them before
// Open(), because opening is what reads and applies them. The audio, haptics and quality states
// are static, so they are shared by the whole process and not owned by the fixture.
class SettingsMenuTest : public testing_support::GameSceneFixture {
 protected:
  // The scene has already run for a second when a test body begins, so values stored there can
  // only be picked up by opening the panel, not by the scene's start.
  SettingsMenuTest() { Seconds(1.0f); }
  // The quality level outlives the fixture; without this, a test that stopped on Performant would
  // hand that level to the next one.
  ~SettingsMenuTest() override { QualitySettings::SetLevel(QualitySettings::kDefaultLevel); }

  // A failed ASSERT returns from this helper only: the test is marked failed, but its body carries
  // on.
  void Open() { ASSERT_TRUE(InterfaceObject("ConfigButton").GetComponent<platform::Button>()->Click()); }
  game::SettingsMenu& Menu() { return *InterfaceObject("Settings Panel").GetComponent<game::SettingsMenu>(); }
  // Its own switch: the rows around the marks show one by one.
  bool Active(const std::string& name) { return InterfaceObject(name).activeSelf(); }
  // Pairs with AuthoredMusic(): both take the first entry, so a slider at 0.5 must give exactly
  // half of that source's own starting volume.
  platform::AudioSource& Music() { return *game::SoundManager::Instance->musicSources.front(); }
  float AuthoredMusic() { return game::SoundManager::Instance->initialMusicVolumes.front(); }
};

TEST_F(SettingsMenuTest, AFreshInstallShowsFullVolumesVibrationOffAndTheVersion) {
  // The key is absent here, not 0, so the switch has to fall back on its default.
  store.DeleteKey("Vibration");
  Open();
  EXPECT_FLOAT_EQ(Menu().musicSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(Menu().soundSlider->value(), 1.0f);
  EXPECT_FALSE(Menu().vibrationToggle->isOn());
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_TRUE(Active("Vibration Off"));
  // The project's own version, as `lanehold --version` prints it.
  EXPECT_EQ(Menu().versionNumber->text(), std::string("Version ") + lanehold::kVersion);
}

TEST_F(SettingsMenuTest, RowsAppearOneAfterAnotherOnTheRealClockWhileAWaveIsPaused) {
  game::WaveManager::Instance->StartWave();
  Frames(1);
  Open();
  ASSERT_TRUE(game::PauseMenu::isPaused);
  const std::vector<platform::GameObject*>& rows = Menu().options;
  // An empty list would let the loops below pass without checking anything.
  ASSERT_GE(rows.size(), 3u);
  for (const platform::GameObject* row : rows) EXPECT_FALSE(row->activeSelf());
  // 0.1 s is six frames: each row comes six frames after the one before.
  for (std::size_t shown = 1; shown <= rows.size(); ++shown) {
    Frames(6);
    // With shown at 2, rows 0 and 1 must be on and every later row still off, so a row that comes
    // early fails as well as one that comes late.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->activeSelf(), i < shown) << shown << " " << i;
  }
}

TEST_F(SettingsMenuTest, SlidersSetAndStoreTheVolumesAndTheSwitchStoresVibration) {
  Open();
  Menu().musicSlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Music().volume(), AuthoredMusic() * 0.5f);
  // The fallback differs from the expected value here and in the reads below, so a key that was
  // never written fails the check.
  EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume", 1.0f), 0.5f);
  Menu().soundSlider->SetValue(0.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("SoundVolume", 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Music().volume(), AuthoredMusic() * 0.5f) << "effects only";

  Menu().vibrationToggle->SetIsOn(false);
  EXPECT_EQ(store.GetInt("Vibration", 1), 0);
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_TRUE(Active("Vibration Off"));
  // Forgets earlier haptics, so the exact comparison below sees only what switching on plays.
  Haptics::ClearRecord();
  Menu().vibrationToggle->SetIsOn(true);
  EXPECT_EQ(store.GetInt("Vibration", 0), 1);
  EXPECT_TRUE(Haptics::enabled());
  EXPECT_FALSE(Active("Vibration Off"));
  EXPECT_EQ(Haptics::Played(), std::vector<HapticPreset>{HapticPreset::Success});
}

TEST_F(SettingsMenuTest, StoredChoicesAreWhatTheNextOpeningShowsAndApplies) {
  store.SetFloat("MusicVolume", 0.25f);
  store.SetFloat("SoundVolume", 0.75f);
  store.SetInt("Vibration", 0);
  Open();
  EXPECT_FLOAT_EQ(Menu().musicSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(Menu().soundSlider->value(), 0.75f);
  EXPECT_FALSE(Menu().vibrationToggle->isOn());
  // No slider was touched, so opening alone must have applied the stored volume.
  EXPECT_FLOAT_EQ(Music().volume(), AuthoredMusic() * 0.25f);
  EXPECT_FALSE(Haptics::enabled());
}

TEST_F(SettingsMenuTest, TheGraphicsChoiceSwitchesTheRenderersQualityAndItsMarkers) {
  Open();
  // At one row per 0.1 s, a second is time for ten rows to appear.
  Seconds(1.0f);
  EXPECT_EQ(QualitySettings::level(), QualitySettings::Find("Balanced")) << "every start is Balanced";
  EXPECT_TRUE(Active("Balanced Selected"));
  EXPECT_FALSE(Active("Performant Selected"));

  ASSERT_TRUE(InterfaceObject("Performant").GetComponent<platform::Button>()->Click());
  EXPECT_FALSE(QualitySettings::current().shadows);
  EXPECT_TRUE(Active("Performant Selected"));
  EXPECT_FALSE(Active("Balanced Selected"));

  ASSERT_TRUE(InterfaceObject("Balanced").GetComponent<platform::Button>()->Click());
  EXPECT_TRUE(QualitySettings::current().shadows);
  EXPECT_TRUE(Active("Balanced Selected"));
}

TEST_F(SettingsMenuTest, TheMuteButtonShowsSoundOnFromHalfVolumeAndFlipsWithIt) {
  struct Case {
    float volume;
    bool on;
  };
  // 0.49 and 0.5 sit on either side of the switch-over and pin half volume itself as on.
  for (const Case c : {Case{0.0f, false}, Case{0.49f, false}, Case{0.5f, true}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.volume);
    platform::AudioListener::SetVolume(c.volume);
    Open();
    Seconds(1.0f);
    EXPECT_EQ(Active("All Sound On"), c.on);
    EXPECT_EQ(Active("All Sound Off"), !c.on);
    ASSERT_TRUE(InterfaceObject("All Sound Button").GetComponent<platform::Button>()->Click());
    EXPECT_EQ(Active("All Sound On"), !c.on);
    // The click must carry the real volume across the half mark: a start at 0.49 has to end at 0.5
    // or more, a start at 0.5 below it.
    EXPECT_EQ(platform::AudioListener::volume() >= 0.5f, !c.on) << "the look follows the volume";
    // The second press undoes the one in Open(), so the next round starts from the same panel
    // state.
    InterfaceObject("ConfigButton").GetComponent<platform::Button>()->Click();
  }
}

}  // namespace

namespace {

// A switched-off option says so in a word beside its switch.
TEST_F(SettingsMenuTest, EverySwitchedOffOptionReadsOff) {
  Open();
  const struct {
    platform::Toggle* toggle;
    // This is the name of the marker object; the text it displays is just "Off".
    const char* word;
  } switches[] = {{Menu().vibrationToggle, "Vibration Off"},
                  {Menu().hintsToggle, "Battle Hints Off"},
                  {Menu().reduceMotionToggle, "Reduce Motion Off"}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.word);
    s.toggle->SetIsOn(false);
    EXPECT_TRUE(Active(s.word));
    EXPECT_EQ(InterfaceObject(s.word).GetComponent<platform::Text>()->text(), "Off");
    s.toggle->SetIsOn(true);
    EXPECT_FALSE(Active(s.word));
  }
}

}  // namespace
