/*
 * Passes the static volume calls on to the AudioSystem of whichever world is current at that
 * moment, looking it up anew each time so that no pointer is kept past its world's life.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

namespace {

AudioSystem* CurrentAudio() {
  const World* world = World::TryCurrent();
  return world ? AudioSystem::Of(*world) : nullptr;
}

}  // namespace

float AudioListener::volume() {
  const AudioSystem* audio = CurrentAudio();
  return audio ? audio->volume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
  AudioSystem* audio = CurrentAudio();
  if (!audio) {
    Log::Warning("No AudioSystem in this world; the volume {0} is dropped", value);
    return;
  }
  audio->SetVolume(value);
}

}  // namespace platform
