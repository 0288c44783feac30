/*
 * Checks which sounds and buzzes the sound manager sets off, and when, on a device that records
 * plays without making any noise. A test calls an entry, lets a number of frames pass and compares
 * the record with the manager's own source lists, so the expectations name positions in a list and
 * not clip names. Many cases turn on time: frames are a sixtieth of a second, and the waits are
 * chosen to fall just inside or outside a spacing. The rest cover volumes, the switch of music
 * with the level, and the groans of zombies.
 */
#include "game/presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/combat/Robot.h"
#include "game/combat/RobotManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/SoundRecipes.h"
#include "game/presentation/SoundSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TweenSystem.h"
#include "support/AudioRecord.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"

namespace {

using game::SoundManager;
using platform::AudioSource;
using platform::HapticPreset;
using RobotType = game::SoundManager::RobotType;

// The game's sound manager with its sources on a silent device. It is built
// on first use, so a test can put volumes in the settings store before.
class SoundManagerTest : public testing_support::WorldFixture {
 protected:
  SoundManagerTest() : audio(testing_support::AddNullAudio(world)) {
    // Haptics are static, so the record may still hold buzzes from an earlier test.
    platform::Haptics::SetEnabled(true);
    platform::Haptics::ClearRecord();
  }

  // Returns the same manager on each call. Only the first one builds it, runs a frame to start the
  // menu music and drops that play from the record.
  SoundManager& Sound() {
    if (!sound_) {
      sound_ = &game::SoundSetup::Build(scene());
      Frames(1);
      audio.ClearRecord();  // the menu music
    }
    return *sound_;
  }

  int Times(const AudioSource* source) const { return testing_support::TimesPlayed(audio, source); }
  // Sums over all variants of an effect, for cases where it does not matter which one was played.
  int Times(const std::vector<AudioSource*>& sources) const {
    int total = 0;
    for (const AudioSource* source : sources) total += Times(source);
    return total;
  }
  std::vector<std::string> Played() const { return testing_support::PlayedClips(audio); }
  // Turns expected positions in a source list into clip names in play order, so that {0, 1, 2, 2}
  // can be compared with Played().
  std::vector<std::string> ClipsOf(const std::vector<AudioSource*>& sources, const std::vector<int>& indices) const {
    std::vector<std::string> clips;
    for (const int index : indices) clips.push_back(sources[static_cast<std::size_t>(index)]->clip);
    return clips;
  }
  // The volume the device holds for the source's sound now playing.
  float LiveVolume(const AudioSource& source) const {
    // Goes from the newest play back, since the same clip may have been recorded before at another
    // volume.
    for (auto it = audio.Played().rbegin(); it != audio.Played().rend(); ++it) {
      if (it->clip == source.clip) return it->volume;
    }
    // No real volume is negative, so a clip missing from the record fails any comparison.
    return -1.0f;
  }

  platform::NullAudioDevice& audio;

 private:
  SoundManager* sound_ = nullptr;
};

TEST_F(SoundManagerTest, TwentyCoinsBankedInHalfASecondPlayOneMoneySound) {
  SoundManager& sound = Sound();
  for (int coin = 0; coin < 20; ++coin) {
    SoundManager::EarnMoney();
    Frames(1);  // twenty frames: a third of a second
  }
  // The first coin plays and the other 19 fall within half a second of it, so they are dropped.
  EXPECT_EQ(Played(), ClipsOf(sound.getMoney, {0}));

  Seconds(0.5f);
  SoundManager::EarnMoney();
  EXPECT_EQ(Played(), ClipsOf(sound.getMoney, {0, 1})) << "the money sounds take turns";
}

TEST_F(SoundManagerTest, QuickSelectsClimbTheSeriesAndALatePauseStartsItOver) {
  SoundManager& sound = Sound();
  // A series of three is short enough for four calls to run past its end.
  sound.selectSounds.resize(3);
  for (int call = 0; call < 4; ++call) {
    SoundManager::Select();
    Frames(6);
  }
  // At the end of the series the last sound repeats instead of wrapping round to the first.
  EXPECT_EQ(Played(), ClipsOf(sound.selectSounds, {0, 1, 2, 2}));

  // The pause is long enough for the series to start over, while the tenths of a second between
  // the calls above were not.
  Seconds(1.5f);
  SoundManager::Select();
  EXPECT_EQ(Played(), ClipsOf(sound.selectSounds, {0, 1, 2, 2, 0}));
  EXPECT_EQ(platform::Haptics::Played(), std::vector<HapticPreset>(5, HapticPreset::SoftImpact));
}

TEST_F(SoundManagerTest, DestroySelectedStepsBackDownTheSeriesAndUnselectResetsIt) {
  SoundManager& sound = Sound();
  sound.selectSounds.resize(3);
  // All three fall in one frame and still climb to the last sound: Select stamps the shared timer
  // but is not held back by it.
  for (int call = 0; call < 3; ++call) SoundManager::Select();
  audio.ClearRecord();
  for (int call = 0; call < 4; ++call) {
    Frames(6);
    SoundManager::DestroySelected();
  }
  // Starts at the sound where the climb ended, and stays on the first one once it gets there.
  EXPECT_EQ(Played(), ClipsOf(sound.selectSounds, {2, 1, 0, 0}));
  EXPECT_EQ(platform::Haptics::Played().back(), HapticPreset::RigidImpact);

  SoundManager::Select();
  SoundManager::Select();
  // No time passes around this call, so the restart below comes from Unselect and not from a late
  // pause.
  SoundManager::Unselect();
  audio.ClearRecord();
  SoundManager::Select();
  EXPECT_EQ(Played(), ClipsOf(sound.selectSounds, {0}));
}

TEST_F(SoundManagerTest, ClickPlaysTheFirstSelectSoundEveryTimeWithATap) {
  SoundManager& sound = Sound();
  SoundManager::Click();
  SoundManager::Click();
  // The position stays at the first sound, unlike with Select, which would have gone on to the
  // second.
  EXPECT_EQ(Played(), ClipsOf(sound.selectSounds, {0, 0}));
  EXPECT_EQ(platform::Haptics::Played(), std::vector<HapticPreset>(2, HapticPreset::SoftImpact));
}

// Every entry that stamps the shared timer holds back a money sound for half
// a second after it.
struct SharedTimerCase {
  // Becomes the ending of the test's name, so it has to be unique and limited to letters, digits
  // and underscores.
  const char* name;
  // Takes the manager so that static entries and member calls fit the same signature.
  std::function<void(SoundManager&)> first;
};

class SoundSharedTimerTest : public SoundManagerTest, public testing::WithParamInterface<SharedTimerCase> {};

TEST_P(SoundSharedTimerTest, MoneySoundRightAfterIsSkipped) {
  SoundManager& sound = Sound();
  GetParam().first(sound);
  // Needed for the EarnMoney case, whose first call plays a money sound itself.
  audio.ClearRecord();
  // A tenth of a second, well inside the half second; the later wait brings the total to 0.6 s.
  Frames(6);
  SoundManager::EarnMoney();
  EXPECT_EQ(Times(sound.getMoney), 0);
  Seconds(0.5f);
  SoundManager::EarnMoney();
  EXPECT_EQ(Times(sound.getMoney), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SoundSharedTimerTest,
    testing::Values(SharedTimerCase{"OpenMenu", [](SoundManager&) { SoundManager::OpenMenu(); }},
                    SharedTimerCase{"Select", [](SoundManager&) { SoundManager::Select(); }},
                    SharedTimerCase{"DestroySelected", [](SoundManager&) { SoundManager::DestroySelected(); }},
                    SharedTimerCase{"EarnMoney", [](SoundManager&) { SoundManager::EarnMoney(); }},
                    SharedTimerCase{"PlaySoundOfType",
                                    [](SoundManager& sound) {
                                      sound.PlaySoundOfType(SoundManager::SoundType::metall);
                                    }},
                    SharedTimerCase{"HarderObstaHit", [](SoundManager& sound) { sound.HarderObstaHit(); }}),
    [](const testing::TestParamInfo<SharedTimerCase>& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, OpenMenuAndHarderHitsKeepTheirOwnShortSpacing) {
  SoundManager& sound = Sound();
  SoundManager::OpenMenu();
  // Same frame as the call before, so it is dropped.
  SoundManager::OpenMenu();
  EXPECT_EQ(Times(sound.openMenuSound), 1);
  // A quarter of a second is enough for the menu sound, though it would still be too soon for a
  // money sound.
  Seconds(0.25f);
  SoundManager::OpenMenu();
  EXPECT_EQ(Times(sound.openMenuSound), 2);

  platform::Haptics::ClearRecord();
  Seconds(0.25f);
  sound.HarderObstaHit();
  sound.HarderObstaHit();
  // Two hits in one frame give a single buzz.
  EXPECT_EQ(platform::Haptics::Played(), std::vector<HapticPreset>{HapticPreset::RigidImpact});
  // The two plays are the menu sounds from above; the hits add none.
  EXPECT_EQ(Played().size(), 2u) << "a harder hit only buzzes";
}

TEST_F(SoundManagerTest, CoinSoundsAreAtLeastATenthOfASecondApart) {
  SoundManager& sound = Sound();
  sound.GetCoin();
  sound.GetCoin();
  // Three frames are 0.05 s, too soon for another coin sound.
  Frames(3);
  sound.GetCoin();
  EXPECT_EQ(Times(sound.coinSound), 1);
  // Seven frames after the sound that played, about 0.117 s. The refused call in between must not
  // restart the wait, or only four frames, 0.067 s, would have gone by and this call would be
  // dropped too.
  Frames(4);
  sound.GetCoin();
  EXPECT_EQ(Times(sound.coinSound), 2);
}

TEST_F(SoundManagerTest, EffectsWithoutRateLimitPlayEveryTime) {
  SoundManager& sound = Sound();
  // All calls fall in the same frame, so any spacing at all would lower the counts.
  for (int call = 0; call < 3; ++call) {
    SoundManager::TypingSound();
    sound.PlayZombieKillSound();
  }
  EXPECT_EQ(Times(sound.typingSound), 3);
  EXPECT_EQ(Times(sound.zombieHitSounds), 3);
}

TEST_F(SoundManagerTest, GunShotsPlayOneOfTheShotsOfTheirTypeNeverTheReload) {
  SoundManager& sound = Sound();
  for (const game::GunShotAudio& gun : sound.gunShotAudios) {
    audio.ClearRecord();
    for (int shot = 0; shot < 20; ++shot) sound.PlayGunShot(gun.type);
    // The first entry of a gun's list is its reload sound; the shots start at the second.
    const std::vector<AudioSource*> shots(gun.audio.begin() + 1, gun.audio.end());
    EXPECT_EQ(Times(shots), 20) << static_cast<int>(gun.type);
    EXPECT_EQ(Times(gun.ReloadSound()), 0);
    // Twenty shots should reach every variant, so a choice that leaves out the first or last one
    // shows up here.
    for (const AudioSource* variant : shots) EXPECT_GT(Times(variant), 0) << variant->clip;
  }
  EXPECT_EQ(sound.gunShotAudios.size(), game::SoundRecipes::ArmedTypes().size());
}

TEST_F(SoundManagerTest, GunShotForATypeWithoutShotsPlaysNothing) {
  SoundManager& sound = Sound();
  sound.typeGunShotDict[RobotType::Pistol].resize(1);  // the reload sound only
  // With the reload sound alone there is nothing to choose from, and the pistol must stay silent
  // rather than play it as a shot.
  for (const RobotType type : {RobotType::None, RobotType::Zombie, RobotType::Pistol}) sound.PlayGunShot(type);
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManagerTest, TypeListedTwiceKeepsItsFirstSoundsAndLogs) {
  // Keeps the component from starting by itself before its list is filled; Awake is then called by
  // hand.
  const platform::Scene::BuildScope scope(scene());
  SoundManager& sound = Create("sound").AddComponent<SoundManager>();
  AudioSource& first = Create("first").AddComponent<AudioSource>();
  AudioSource& second = Create("second").AddComponent<AudioSource>();
  // The empty first entry stands in the reload sound's place, so each list has a single shot.
  sound.gunShotAudios = {{RobotType::Sniper, {nullptr, &first}}, {RobotType::Sniper, {nullptr, &second}}};
  sound.Awake();
  // The second list is neither merged into the first nor put in its place.
  EXPECT_EQ(sound.typeGunShotDict.at(RobotType::Sniper), (std::vector<AudioSource*>{nullptr, &first}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                           "Gun shot sounds of robot type 50 are listed twice; the first list is kept"));
}

// Music and effect sliders against each source's authored volume.
struct VolumeCase {
  float music;
  float effects;
};

// Runs the stored volume check once for each pair of slider values.
class SoundVolumeTest : public SoundManagerTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, StoredSlidersScaleTheirOwnSourcesOnly) {
  // Has to come before the first Sound() call, which builds the manager that reads these settings.
  store.SetFloat("MusicVolume", GetParam().music);
  store.SetFloat("SoundVolume", GetParam().effects);
  SoundManager& sound = Sound();
  // The lists of authored volumes run parallel to the lists of sources, so one index serves both.
  ASSERT_EQ(sound.initialMusicVolumes.size(), sound.musicSources.size());
  ASSERT_EQ(sound.initialSFXVolumes.size(), sound.sfxSources.size());
  for (std::size_t i = 0; i < sound.musicSources.size(); ++i) {
    // An authored volume of zero would let the next check pass whatever the slider did.
    EXPECT_GT(sound.initialMusicVolumes[i], 0.0f);
    // Always scaled from the authored volume: a source authored at 0.8 plays at 0.4 with its
    // slider at 0.5.
    EXPECT_FLOAT_EQ(sound.musicSources[i]->volume(), sound.initialMusicVolumes[i] * GetParam().music);
  }
  for (std::size_t i = 0; i < sound.sfxSources.size(); ++i) {
    EXPECT_FLOAT_EQ(sound.sfxSources[i]->volume(), sound.initialSFXVolumes[i] * GetParam().effects);
  }
  SoundManager::Click();
  const AudioSource* click = sound.selectSounds.front();
  // The position in sfxSources is also the position of the authored volume, which is why the index
  // is looked up here.
  const auto index = std::find(sound.sfxSources.begin(), sound.sfxSources.end(), click) - sound.sfxSources.begin();
  EXPECT_FLOAT_EQ(LiveVolume(*click), sound.initialSFXVolumes[static_cast<std::size_t>(index)] * GetParam().effects);
}

// Music at half, music muted, effects at a quarter, and both full. Moving one slider at a time
// shows any effect it has on the other group.
INSTANTIATE_TEST_SUITE_P(Sliders, SoundVolumeTest,
                         testing::Values(VolumeCase{0.5f, 1.0f}, VolumeCase{0.0f, 1.0f}, VolumeCase{1.0f, 0.25f},
                                         VolumeCase{1.0f, 1.0f}));

TEST_F(SoundManagerTest, MovingTheMusicSliderReachesTheMusicPlaying) {
  SoundManager& sound = Sound();
  // Clearing the record does not end the voice, so the music started while building can still be
  // found.
  const platform::NullAudioDevice::Voice* menu = audio.FindVoice(1);  // the menu music, first to play
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->clip, sound.menuMusic->clip);
  sound.SetMusicVolume(0.5f);
  // Checks the voice already sounding and not just the source, since a slider that changed the
  // source alone would be heard only at the next play. The menu music is the first of the music
  // sources.
  EXPECT_FLOAT_EQ(menu->volume, sound.initialMusicVolumes.front() * 0.5f);
  sound.SetMusicVolume(0.0f);
  EXPECT_FLOAT_EQ(menu->volume, 0.0f);

  // The music slider is at zero by now, so a click that can be heard does not depend on it.
  SoundManager::Click();
  EXPECT_GT(LiveVolume(*sound.selectSounds.front()), 0.0f) << "effects keep their own slider";
}

TEST_F(SoundManagerTest, LevelStartSwitchesToBattleMusicAndLevelEndBack) {
  SoundManager& sound = Sound();
  EXPECT_TRUE(sound.menuMusic->isPlaying());
  EXPECT_FALSE(sound.gameplayMusic->isPlaying());

  game::GameManager::OnNextLevel.Raise();
  EXPECT_FALSE(sound.menuMusic->isPlaying());
  EXPECT_TRUE(sound.gameplayMusic->isPlaying());
  EXPECT_TRUE(sound.gameplayMusic->loop);

  game::GameManager::OnLevelEnd.Raise();
  EXPECT_TRUE(sound.menuMusic->isPlaying());
  EXPECT_FALSE(sound.gameplayMusic->isPlaying());

  // Winning or losing after the level's end must not disturb the menu music that is already back.
  game::GameManager::OnLevelWin.Raise();
  game::GameManager::OnLevelFail.Raise();
  EXPECT_TRUE(sound.menuMusic->isPlaying());
}

// Never calls Sound(), so no manager exists and each entry has to cope with that by itself.
TEST_F(SoundManagerTest, StaticEntriesWithoutAnInstanceDoNothing) {
  SoundManager::Click();
  SoundManager::Select();
  SoundManager::DestroySelected();
  SoundManager::OpenMenu();
  SoundManager::EarnMoney();
  SoundManager::TypingSound();
  SoundManager::PlayMenuMusic();
  SoundManager::Unselect();
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(platform::Haptics::Played().empty());
}

TEST_F(SoundManagerTest, FirstInstanceStaysAndALaterOneRemovesItself) {
  SoundManager& first = Sound();
  // Keeps a handle and not a reference, because the object is about to be destroyed; a handle to a
  // destroyed object resolves to null.
  const platform::ObjectHandle second = game::SoundSetup::Build(scene()).gameObject().handle();
  EXPECT_EQ(SoundManager::Instance, &first);
  // The later manager is gone only after a frame, together with its whole object.
  Frames(1);
  EXPECT_EQ(SoundManager::Instance, &first);
  EXPECT_EQ(scene().Resolve(second), nullptr);
  EXPECT_NE(scene().Resolve(first.gameObject().handle()), nullptr);
}

// Groans during a level, with the level lifecycle and the registry present.
class ZombieGroanTest : public SoundManagerTest {
 protected:
  ZombieGroanTest() {
    platform::TweenSystem::Of(world);
    const platform::Scene::BuildScope scope(scene());
    gameManager = &Create("GameManager").AddComponent<game::GameManager>();
    registry = &Create("RobotManager").AddComponent<game::RobotManager>();
    platform::GameObject& zombieObject = Create("zombie");
    // Switched off, because the zombie only has to be an entry in the registry and not a working
    // robot.
    zombieObject.SetActive(false);
    zombie = &zombieObject.AddComponent<game::Robot>();
  }

  void SetUp() override {
    Sound();
    // The groan timer runs only while the game is not over.
    gameManager->gameOver = false;
  }

  // The groan timer's value after each reset over that many seconds.
  std::vector<float> Resets(float seconds) {
    std::vector<float> resets;
    float last = Sound().zombieTimer;
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int frame = 0; frame < frames; ++frame) {
      Frames(1);
      // The timer counts down, so a higher value than in the frame before means that it was set
      // again.
      if (Sound().zombieTimer > last) resets.push_back(Sound().zombieTimer);
      last = Sound().zombieTimer;
    }
    return resets;
  }

  game::GameManager* gameManager = nullptr;
  game::RobotManager* registry = nullptr;
  game::Robot* zombie = nullptr;
};

TEST_F(ZombieGroanTest, NoGroanWithoutZombiesWhileTheTimerKeepsCycling) {
  const std::vector<float> resets = Resets(12.0f);
  EXPECT_EQ(Times(Sound().zombieAmbientSounds), 0);
  EXPECT_GE(resets.size(), 4u);
  // The count has limits on both sides: too few resets would mean a stuck timer, too many one that
  // cycles too fast.
  EXPECT_LE(resets.size(), 13u);
  for (const float wait : resets) {
    // Allows for one frame, since the value is read at the end of a frame and may already have
    // lost that much.
    EXPECT_GE(wait, SoundManager::kGroanMinSeconds - 1.0f / 60.0f);
    EXPECT_LE(wait, SoundManager::kGroanMaxSeconds);
  }
}

TEST_F(ZombieGroanTest, ListedZombiesGroanOncePerCycle) {
  registry->enemyRobots.push_back(zombie);
  const std::vector<float> resets = Resets(12.0f);
  // Ties each groan to one reset, whatever random waits the run happened to get.
  EXPECT_EQ(Times(Sound().zombieAmbientSounds), static_cast<int>(resets.size()));
  EXPECT_GE(resets.size(), 4u);
}

TEST_F(ZombieGroanTest, NothingHappensOnceTheGameIsOver) {
  registry->enemyRobots.push_back(zombie);
  gameManager->gameOver = true;
  const float timer = Sound().zombieTimer;
  Seconds(5.0f);
  // Compared exactly, because the timer must not be touched at all.
  EXPECT_EQ(Sound().zombieTimer, timer);
  EXPECT_EQ(Times(Sound().zombieAmbientSounds), 0);
}

// The real game scene: its sounds are loaded and its music follows the level.
class GameSceneSoundTest : public testing_support::GameSceneFixture {};

TEST_F(GameSceneSoundTest, MenuMusicPlaysAtStartAndBattleMusicWhenALevelStarts) {
  // The scene creates this manager itself, so the test reads Instance instead of building one.
  SoundManager& sound = *SoundManager::Instance;
  EXPECT_TRUE(sound.menuMusic->isPlaying());
  gm().StartGame();
  EXPECT_TRUE(sound.gameplayMusic->isPlaying());
  EXPECT_FALSE(sound.menuMusic->isPlaying());
}

TEST_F(GameSceneSoundTest, EffectsEndWhenTheirClipDoes) {
  platform::NullAudioDevice& audio = testing_support::NullAudioOf(world);
  SoundManager::Click();
  // Counts the click together with the music, so exactly one voice has to be gone once the clip
  // has ended.
  const int playing = audio.ActiveVoiceCount();
  Seconds(0.5f);
  EXPECT_EQ(audio.ActiveVoiceCount(), playing - 1) << "only the looping music goes on";
}

}  // namespace
