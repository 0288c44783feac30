/*
 * Creates the sound manager and a child object with an audio source for each sound, then hands the
 * sources to the manager. Speakers configures a source and registers it in the effect list or the
 * music list; Build stores the same pointer again under the role it plays. Clips are referred to
 * by name only, with the names taken from SoundRecipes.
 */
#include "game/presentation/SoundSetup.h"

#include <string>
#include <utility>

#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundRecipes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

// Authored levels: music sits under the effects, groans under the fight.
constexpr float kMusicVolume = 0.6f;
constexpr float kShotVolume = 0.7f;
constexpr float kGroanVolume = 0.5f;
constexpr float kEffectVolume = 0.9f;

struct Speakers {
  platform::Scene& scene;
  platform::GameObject& parent;
  SoundManager& manager;

  platform::AudioSource* Effect(const std::string& clip, float volume) {
    platform::AudioSource* source = Make(clip, volume);
    manager.sfxSources.push_back(source);
    return source;
  }

  // Build passes true for the menu track only, so the battle track waits until something starts
  // it.
  platform::AudioSource* Music(const std::string& clip, bool playNow) {
    platform::AudioSource* source = Make(clip, kMusicVolume);
    source->loop = true;
    source->playOnAwake = playNow;
    manager.musicSources.push_back(source);
    return source;
  }

 private:
  // Sources are silent at the start unless Music switches playOnAwake back on afterwards.
  platform::AudioSource* Make(const std::string& clip, float volume) {
    auto& source = scene.CreateObject(clip, &parent.transform()).AddComponent<platform::AudioSource>();
    source.clip = clip;
    source.playOnAwake = false;
    source.SetVolume(volume);
    return &source;
  }
};

}  // namespace

SoundManager& SoundSetup::Build(platform::Scene& scene) {
  // Declared before the first object and so destroyed after the last list is filled. Settings made
  // once AddComponent has returned, such as playOnAwake, still fall inside the scope.
  const platform::Scene::BuildScope scope(scene);
  platform::GameObject& root = scene.CreateObject("SoundManager");
  SoundManager& manager = root.AddComponent<SoundManager>();
  Speakers speakers{scene, root, manager};

  manager.menuMusic = speakers.Music(SoundRecipes::kMenuMusic, true);
  manager.gameplayMusic = speakers.Music(SoundRecipes::kBattleMusic, false);

  for (const SoundManager::RobotType type : SoundRecipes::ArmedTypes()) {
    // The reload is entry 0 and the shots follow from entry 1, so with two variants each gun holds
    // three sources.
    GunShotAudio gun{type, {speakers.Effect(SoundRecipes::Reload(type), kShotVolume)}};
    for (int variant = 0; variant < SoundRecipes::kShotVariants; ++variant) {
      gun.audio.push_back(speakers.Effect(SoundRecipes::Shot(type, variant), kShotVolume));
    }
    manager.gunShotAudios.push_back(std::move(gun));
  }
  manager.coinSound = speakers.Effect(SoundRecipes::kCoin, kEffectVolume);
  for (int i = 0; i < SoundRecipes::kMoneySounds; ++i) {
    manager.getMoney.push_back(speakers.Effect(SoundRecipes::Money(i), kEffectVolume));
  }
  for (int i = 0; i < SoundRecipes::kSelectSounds; ++i) {
    manager.selectSounds.push_back(speakers.Effect(SoundRecipes::Select(i), kEffectVolume));
  }
  for (int i = 0; i < SoundRecipes::kZombieHits; ++i) {
    manager.zombieHitSounds.push_back(speakers.Effect(SoundRecipes::ZombieHit(i), kEffectVolume));
  }
  for (int i = 0; i < SoundRecipes::kZombieGroans; ++i) {
    manager.zombieAmbientSounds.push_back(speakers.Effect(SoundRecipes::ZombieGroan(i), kGroanVolume));
  }
  manager.typingSound = speakers.Effect(SoundRecipes::kTyping, kEffectVolume);
  manager.openMenuSound = speakers.Effect(SoundRecipes::kOpenMenu, kEffectVolume);
  manager.refusedSound = speakers.Effect(SoundRecipes::kRefused, kEffectVolume);
  return manager;
}

}  // namespace game
