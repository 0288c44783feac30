/*
 * Reads and writes the player's choices straight through the settings store, with no copy kept
 * here, so a read reflects what was last stored. Awake passes the stored vibration choice on to
 * the haptics service.
 */
#include "game/flow/PlayerSettings.h"

#include <algorithm>

#include "game/economy/SaveKeys.h"
#include "game/presentation/SoundManager.h"
#include "platform/services/Haptics.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

// A missing key reads as full volume, and a stored 1.7 reads as 1.
float Volume(const char* key) { return std::clamp(platform::Settings::Store().GetFloat(key, 1.0f), 0.0f, 1.0f); }

}  // namespace

float PlayerSettings::MusicVolume() { return Volume(SoundManager::kMusicVolumeKey); }

float PlayerSettings::SoundVolume() { return Volume(SoundManager::kSoundVolumeKey); }

bool PlayerSettings::Vibration() { return platform::Settings::Store().GetInt(SaveKeys::vibrationKey, 0) == 1; }

// Stored as given; the limit to 0..1 is applied on reading.
void PlayerSettings::StoreMusicVolume(float value) {
  platform::Settings::Store().SetFloat(SoundManager::kMusicVolumeKey, value);
}

void PlayerSettings::StoreSoundVolume(float value) {
  platform::Settings::Store().SetFloat(SoundManager::kSoundVolumeKey, value);
}

void PlayerSettings::StoreVibration(bool on) { platform::Settings::Store().SetInt(SaveKeys::vibrationKey, on ? 1 : 0); }

void PlayerSettings::Awake() { platform::Haptics::SetEnabled(Vibration()); }

}  // namespace game
