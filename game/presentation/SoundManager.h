#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "game/combat/RobotTypes.h"
#include "game/presentation/GunShotAudio.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Random.h"

namespace platform {
class AudioSource;
}  // namespace platform

namespace game {

class LevelState;

// The one sound player: menu and battle music, weapon shots, zombie sounds,
// coins and money, interface clicks and the two volume controls, plus the
// light haptic taps of the interface. Bursts of events give one sound: most
// entries skip while an earlier sound is recent, and several share one
// timestamp, so a money sound right after a menu sound is skipped too.
// Static entries act on the live instance and do nothing while there is
// none. The first instance wins and survives scene loads; a later one
// removes its object. Which sound of a set plays, and when zombies groan,
// comes from a generator of its own, so sounds never change how a seeded
// game plays.
class SoundManager : public platform::Behaviour {
 public:
  using RobotType = RobotKinds::RobotType;
  // Surfaces a hit can sound like; nothing plays for any of them yet.
  enum class SoundType : std::int32_t {
    none = 0,
    normalObsta = 1,
    harderObsta = 2,
    protection = 3,
    metall = 4,
    glass = 5,
    enemyHit = 6,
  };

  static inline platform::InstanceSlot<SoundManager> Instance;

  // Settings-store keys of the two sliders, 0..1, 1 when absent.
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kSoundVolumeKey = "SoundVolume";

  // Seconds of game time.
  static constexpr float kCoinInterval = 0.1f;
  static constexpr float kSelectSeriesReset = 1.0f;
  static constexpr float kDestroySelectedInterval = 0.05f;
  static constexpr float kOpenMenuInterval = 0.2f;
  static constexpr float kEarnMoneyInterval = 0.5f;
  static constexpr float kSoundOfTypeInterval = 0.3f;
  static constexpr float kHarderObstaInterval = 0.1f;
  static constexpr float kGroanMinSeconds = 1.0f;
  static constexpr float kGroanMaxSeconds = 3.0f;

  // Timestamps start long ago, so the first sound after start-up plays.
  static constexpr float kLongAgo = -std::numeric_limits<float>::infinity();

  // Set by whoever builds the object (SoundSetup in the game).
  std::vector<platform::AudioSource*> musicSources;
  std::vector<platform::AudioSource*> sfxSources;
  std::vector<float> initialMusicVolumes;
  std::vector<float> initialSFXVolumes;
  std::vector<GunShotAudio> gunShotAudios;
  platform::AudioSource* coinSound = nullptr;
  std::vector<platform::AudioSource*> zombieHitSounds;
  std::vector<platform::AudioSource*> zombieAmbientSounds;
  platform::AudioSource* gameplayMusic = nullptr;
  platform::AudioSource* menuMusic = nullptr;
  float timer = kLongAgo;
  platform::AudioSource* typingSound = nullptr;
  platform::AudioSource* openMenuSound = nullptr;
  platform::AudioSource* refusedSound = nullptr;
  std::vector<platform::AudioSource*> getMoney;
  std::int32_t moneyIndex = 0;
  std::vector<platform::AudioSource*> selectSounds;
  std::int32_t selectIndex = 0;
  std::map<RobotType, std::vector<platform::AudioSource*>> typeGunShotDict;
  LevelState* game = nullptr;
  float lastCoinTime = kLongAgo;
  float zombieTimer = 0.0f;
  // Kept for a later enemy sound; nothing reads it yet.
  float enemyTimer = 0.0f;

  static void Click();
  static void Select();
  static void Unselect();
  static void DestroySelected();
  static void OpenMenu();
  // A press the wallet could not cover.
  static void Refused();
  static void EarnMoney();
  static void TypingSound();
  static void PlayMenuMusic();

  void PlayGunShot(RobotType type);
  void GetCoin();
  void PlayZombieKillSound();
  void PlayZombieAmbientSound();
  // Each source goes to its authored volume × the slider value.
  void SetMusicVolume(float sliderValue);
  void SetSFXVolume(float sliderValue);
  void HarderObstaHit();
  void PlaySoundOfType(SoundType soundType);
  void LevelEnd();
  void NextLevel();

  // Callers keep these hooks although they have no sound.
  void PlayReloadSound(RobotType) {}
  void PlayFootSteps() {}
  void StopFootSteps() {}
  void LevelClear() {}
  void LevelFail() {}
  void CloseMenu() {}

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Play(platform::AudioSource* source);
  platform::AudioSource* RandomElement(const std::vector<platform::AudioSource*>& sources);
  static float Now();
  // True when the shared timer is at least `interval` old; it is then reset.
  bool TakeTimer(float interval);

  platform::RandomSource random_;
};

}  // namespace game
