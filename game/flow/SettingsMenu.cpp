/*
 * Keeps the settings controls, the stored choices and the running services in step. Opening the
 * panel pushes the stored values outwards to the controls, the sound manager and the haptics, then
 * starts the routine that reveals the rows. A change by the player goes the other way, through a
 * handler that stores it and updates what depends on it.
 */
#include "game/flow/SettingsMenu.h"

#include <string>

#include "LaneholdVersion.h"
#include "game/core/ReduceMotion.h"
#include "game/flow/PlayerSettings.h"
#include "game/flow/ToggleHelper.h"
#include "game/presentation/BattleHintsSetting.h"
#include "game/presentation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {

void SettingsMenu::OnEnable() {
  const float music = PlayerSettings::MusicVolume();
  const float sound = PlayerSettings::SoundVolume();
  const bool vibration = PlayerSettings::Vibration();
  // Set without notifying, because the setup wires these controls to the Changed handlers: a plain
  // set would store the value again and, for vibration, play the pulse on opening.
  if (musicSlider) musicSlider->SetValueWithoutNotify(music);
  if (soundSlider) soundSlider->SetValueWithoutNotify(sound);
  if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(vibration);
  if (SoundManager* manager = Sound()) {
    manager->SetMusicVolume(music);
    manager->SetSFXVolume(sound);
  }
  platform::Haptics::SetEnabled(vibration);
  // The mark matches the stored choice from the first look, not only after
  // a change.
  if (toggleHelper) toggleHelper->ValueChanged(!vibration);
  const bool hints = BattleHintsSetting::Enabled();
  if (hintsToggle) hintsToggle->SetIsOnWithoutNotify(hints);
  if (hintsHelper) hintsHelper->ValueChanged(!hints);
  if (reduceMotionToggle) reduceMotionToggle->SetIsOnWithoutNotify(ReduceMotion::Enabled());
  if (motionHelper) motionHelper->ValueChanged(!ReduceMotion::Enabled());
  if (versionNumber) versionNumber->SetText(std::string("Version ") + lanehold::kVersion);
  // Hidden before the routine starts, so a reopened panel doesn't show the rows of its last visit.
  for (platform::GameObject* row : options) {
    if (row) row->SetActive(false);
  }
  StartRoutine(ShowRows());
}

void SettingsMenu::MusicChanged(float value) {
  if (SoundManager* manager = Sound()) manager->SetMusicVolume(value);
  PlayerSettings::StoreMusicVolume(value);
}

void SettingsMenu::SoundChanged(float value) {
  if (SoundManager* manager = Sound()) manager->SetSFXVolume(value);
  PlayerSettings::StoreSoundVolume(value);
}

// The new state is in force before the pulse is requested, so switching vibration on can be felt
// at once.
void SettingsMenu::VibrationChanged(bool on) {
  PlayerSettings::StoreVibration(on);
  platform::Haptics::SetEnabled(on);
  if (toggleHelper) toggleHelper->ValueChanged(!on);
  platform::Haptics::Play(platform::HapticPreset::Success);
}

void SettingsMenu::HintsChanged(bool on) {
  BattleHintsSetting::Store(on);
  if (hintsHelper) hintsHelper->ValueChanged(!on);
}

void SettingsMenu::ReduceMotionChanged(bool on) {
  ReduceMotion::Store(on);
  if (motionHelper) motionHelper->ValueChanged(!on);
}

// Can still be null when neither is there, so callers test the result; the volume is stored even
// then.
SoundManager* SettingsMenu::Sound() const { return soundManager ? soundManager : SoundManager::Instance; }

platform::Routine SettingsMenu::ShowRows() {
  for (platform::GameObject* row : options) {
    // The wait comes before the row, so the first shows after 0.1 s and the thirteenth after about
    // 1.3 s. An empty slot still takes its interval.
    co_await platform::WaitRealSeconds{kRowInterval};
    if (row) row->SetActive(true);
  }
}

}  // namespace game
