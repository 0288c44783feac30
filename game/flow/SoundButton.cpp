/*
 * Derives the look from the listener's volume each time the button is enabled; a click only flips
 * both objects, without reading the volume again.
 */
#include "game/flow/SoundButton.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"

namespace game {

void SoundButton::OnEnable() {
  const bool on = platform::AudioListener::volume() >= kOnFrom;
  if (activeObject) activeObject->SetActive(on);
  if (disableObject) disableObject->SetActive(!on);
}

void SoundButton::Toggle() {
  if (activeObject) activeObject->SetActive(!activeObject->activeSelf());
  if (disableObject) disableObject->SetActive(!disableObject->activeSelf());
}

}  // namespace game
