/*
 * Turns game events and direct calls into one-shot sounds, haptic taps and switches between menu
 * and battle music. Awake must find the source lists already filled, because it records their
 * volumes as the base for both sliders and indexes the gun shots by robot type. OnEnable then
 * connects the level, interface and combat events to the methods below. Calls that come too soon
 * are dropped, not queued, mostly by way of TakeTimer.
 */
#include "game/presentation/SoundManager.h"

#include <algorithm>
#include <cstddef>

#include "game/combat/CombatSounds.h"
#include "game/combat/RobotManager.h"
#include "game/core/InterfaceSounds.h"
#include "game/core/LevelState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Haptics.h"
#include "platform/store/Settings.h"

namespace game {

namespace {


using platform::AudioSource;

std::vector<float> VolumesOf(const std::vector<AudioSource*>& sources) {
  std::vector<float> volumes;
  volumes.reserve(sources.size());
  // A null source still takes a slot, so that index i means the same source in both lists.
  for (const AudioSource* source : sources) volumes.push_back(source ? source->volume() : 0.0f);
  return volumes;
}

// Scales from the recorded volume, not the current one, so slider moves do not add up: a source
// recorded at 0.5 goes to 0.2 at slider 0.4 and back to 0.5 at slider 1.
void Scale(const std::vector<AudioSource*>& sources, const std::vector<float>& initial, float factor) {
  for (std::size_t i = 0; i < sources.size() && i < initial.size(); ++i) {
    if (sources[i]) sources[i]->SetVolume(initial[i] * factor);
  }
}

AudioSource* At(const std::vector<AudioSource*>& sources, std::int32_t index) {
  if (sources.empty()) return nullptr;
  // Wraps past the end, so index 7 among 3 sources gives source 1.
  return sources[static_cast<std::size_t>(index) % sources.size()];
}

}  // namespace

void SoundManager::Awake() {
  if (Instance && Instance != this) {
    gameObject().scene().Destroy(gameObject());
  } else {
    Instance = this;
    gameObject().scene().DontDestroyOnLoad(gameObject());
  }

  typeGunShotDict.clear();
  for (const GunShotAudio& gun : gunShotAudios) {
    // emplace leaves an existing entry as it is and reports false, which is how a repeated type is
    // noticed.
    if (!typeGunShotDict.emplace(gun.type, gun.audio).second) {
      platform::Log::Error("Gun shot sounds of robot type {0} are listed twice; the first list is kept", gun.type);
    }
  }
  // Must come before the saved slider values are applied. Afterwards the lowered volumes would be
  // taken for the authored ones, and a saved 0 could not be turned up again.
  initialMusicVolumes = VolumesOf(musicSources);
  initialSFXVolumes = VolumesOf(sfxSources);
  const platform::SettingsStore& store = platform::Settings::Store();
  SetMusicVolume(store.GetFloat(kMusicVolumeKey, 1.0f));
  SetSFXVolume(store.GetFloat(kSoundVolumeKey, 1.0f));
}

void SoundManager::Start() { game = LevelState::Current; }

void SoundManager::OnEnable() {
  Listen(LevelState::OnLevelEnd, [this] { LevelEnd(); });
  Listen(LevelState::OnNextLevel, [this] { NextLevel(); });
  Listen(LevelState::OnLevelWin, [this] { LevelClear(); });
  Listen(LevelState::OnLevelFail, [this] { LevelFail(); });
  // What the rules below ask to be heard.
  Listen(InterfaceSounds::OnClick, [] { Click(); });
  Listen(InterfaceSounds::OnSelect, [] { Select(); });
  Listen(InterfaceSounds::OnEarnMoney, [] { EarnMoney(); });
  Listen(InterfaceSounds::OnTyping, [] { TypingSound(); });
  Listen(CombatSounds::OnGunShot, [this](RobotType type) { PlayGunShot(type); });
  Listen(CombatSounds::OnReload, [this](RobotType type) { PlayReloadSound(type); });
  Listen(CombatSounds::OnZombieKilled, [this] { PlayZombieKillSound(); });
  Listen(CombatSounds::OnCoinDropped, [this] { GetCoin(); });
}

void SoundManager::OnDestroy() {
  // A second instance being removed must not clear the slot that the first one holds.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::Update() {
  if (!game || game->gameOver) return;
  zombieTimer -= platform::Time::deltaTime();
  if (zombieTimer >= 0.0f) return;
  // The next wait is drawn before looking for enemies, so with none on the field the next look
  // comes 1 to 3 seconds later. The timer starts at 0, so the first look comes as soon as time
  // advances.
  zombieTimer = random_.Range(kGroanMinSeconds, kGroanMaxSeconds);
  if (RobotManager::Instance && !RobotManager::Instance->enemyRobots.empty()) PlayZombieAmbientSound();
}

void SoundManager::Click() {
  if (!Instance) return;
  // Leaves the shared timer and the series index alone, so a click neither waits for other sounds
  // nor holds them back.
  if (!Instance->selectSounds.empty()) Play(Instance->selectSounds.front());
  platform::Haptics::Play(platform::HapticPreset::SoftImpact);
}

void SoundManager::Select() {
  SoundManager* self = Instance;
  if (!self) return;
  // The age is checked before the timer is stamped. With four sounds, quick calls play 0, 1, 2, 3,
  // 3, and a gap of more than a second starts again at 0. Other sounds that stamp the same timer
  // also keep the series going.
  if (Now() - self->timer > kSelectSeriesReset) self->selectIndex = 0;
  self->timer = Now();
  const auto count = static_cast<std::int32_t>(self->selectSounds.size());
  if (count > 0) {
    Play(At(self->selectSounds, self->selectIndex));
    // The series climbs one step per quick call and stays on its last sound.
    self->selectIndex = std::min(self->selectIndex + 1, count - 1);
  }
  platform::Haptics::Play(platform::HapticPreset::SoftImpact);
}

void SoundManager::Unselect() {
  if (Instance) Instance->selectIndex = 0;
}

// Walks back down the series that Select climbed. After Select has played 0 and 1 the index stands
// at 2, so with three or more sounds the calls here play 2, 1, 0, 0. A call within the interval
// skips the step and the haptic as well as the sound.
void SoundManager::DestroySelected() {
  SoundManager* self = Instance;
  if (!self || !self->TakeTimer(kDestroySelectedInterval)) return;
  Play(At(self->selectSounds, std::max(self->selectIndex, 0)));
  self->selectIndex = std::max(self->selectIndex - 1, 0);
  platform::Haptics::Play(platform::HapticPreset::RigidImpact);
}

void SoundManager::OpenMenu() {
  SoundManager* self = Instance;
  if (self && self->TakeTimer(kOpenMenuInterval)) Play(self->openMenuSound);
}

void SoundManager::Refused() {
  SoundManager* self = Instance;
  if (self && self->TakeTimer(kOpenMenuInterval)) Play(self->refusedSound);
  // Outside the timer check, so a refusal is felt even when its sound is skipped or no instance is
  // live.
  platform::Haptics::Play(platform::HapticPreset::RigidImpact);
}

void SoundManager::EarnMoney() {
  SoundManager* self = Instance;
  if (!self || !self->TakeTimer(kEarnMoneyInterval)) return;
  Play(At(self->getMoney, self->moneyIndex));
  // Grows without a reset and relies on At to wrap it. A skipped call does not advance the
  // rotation.
  ++self->moneyIndex;
}

void SoundManager::TypingSound() {
  if (Instance) Play(Instance->typingSound);
}

void SoundManager::PlayMenuMusic() {
  if (Instance && Instance->menuMusic) Instance->menuMusic->Play();
}

void SoundManager::PlayGunShot(RobotType type) {
  const auto found = typeGunShotDict.find(type);
  if (found != typeGunShotDict.end()) Play(GunShotAudio::RandomShot(found->second, random_));
}

void SoundManager::GetCoin() {
  // Coins keep a timestamp of their own, so a stream of them does not silence menu or money
  // sounds.
  if (Now() - lastCoinTime < kCoinInterval) return;
  lastCoinTime = Now();
  Play(coinSound);
}

void SoundManager::PlayZombieKillSound() { Play(RandomElement(zombieHitSounds)); }

void SoundManager::PlayZombieAmbientSound() { Play(RandomElement(zombieAmbientSounds)); }

void SoundManager::SetMusicVolume(float sliderValue) { Scale(musicSources, initialMusicVolumes, sliderValue); }

void SoundManager::SetSFXVolume(float sliderValue) { Scale(sfxSources, initialSFXVolumes, sliderValue); }

void SoundManager::HarderObstaHit() {
  // Haptic only, yet it stamps the shared timer and so can hold back the next menu or money sound.
  if (Now() - timer <= kHarderObstaInterval) return;
  platform::Haptics::Play(platform::HapticPreset::RigidImpact);
  timer = Now();
}

void SoundManager::PlaySoundOfType(SoundType) { TakeTimer(kSoundOfTypeInterval); }

void SoundManager::LevelEnd() {
  if (gameplayMusic) gameplayMusic->Pause();
  if (menuMusic) menuMusic->Play();
}

void SoundManager::NextLevel() {
  if (menuMusic) menuMusic->Pause();
  if (gameplayMusic) gameplayMusic->Play();
}

// Effects are layered rather than restarted, so two soldiers firing the same
// weapon are both heard.
void SoundManager::Play(AudioSource* source) {
  if (source) source->PlayOneShot(source->clip);
}

AudioSource* SoundManager::RandomElement(const std::vector<AudioSource*>& sources) {
  if (sources.empty()) return nullptr;
  // Relies on the integer Range leaving out its upper bound; the size itself would be one past the
  // last source.
  return sources[static_cast<std::size_t>(random_.Range(0, static_cast<int>(sources.size())))];
}

float SoundManager::Now() { return platform::Time::time(); }

bool SoundManager::TakeTimer(float interval) {
  // A refused call leaves the timer as it was, so steady calls still get through: with an interval
  // of 0.5, calls at 0, 0.3 and 0.6 give yes, no, yes. The starting value of minus infinity makes
  // the first age infinite, which passes.
  if (Now() - timer < interval) return false;
  timer = Now();
  return true;
}

}  // namespace game
