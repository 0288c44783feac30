/*
 * Turns a source's requests into calls on the device of its world's AudioSystem, looked up on each
 * call. The source itself holds only voice ids: voice_ for the main clip and oneShots_ for the
 * layered ones. Ids of finished sounds may linger, since the device ignores them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace platform {

AudioDevice* AudioSource::device() const {
  AudioSystem* audio = AudioSystem::Of(world());
  return audio ? &audio->device() : nullptr;
}

bool AudioSource::CanPlay(const std::string& clipName) const {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source on '{0}'", gameObject().name());
    return false;
  }
  return !clipName.empty();
}

AudioSource::AudioSource() { oneShots_.reserve(kOneShotCapacity); }

void AudioSource::DropEndedOneShots(const AudioDevice& output) {
  std::erase_if(oneShots_, [&output](const OneShot& shot) { return !output.IsActive(shot.voice); });
}

void AudioSource::SetVolume(float value) {
  volume_ = Mathf::Clamp01(value);
  AudioDevice* output = device();
  if (!output) return;
  output->SetVolume(voice_, volume_);
  // Each shot keeps its own scale so the product can be worked out again: a shot of scale 0.5 goes
  // from 0.4 to 0.25 when the source's volume drops from 0.8 to 0.5.
  for (const OneShot& shot : oneShots_) output->SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Play() {
  AudioDevice* output = device();
  if (!output || !CanPlay(clip)) return;
  // Has to come before the next line, which overwrites the old id; a looping voice would otherwise
  // play on with nothing left to stop it by.
  output->Stop(voice_);
  voice_ = output->Play(clip, volume_, pitch, loop);
  paused_ = false;
}

void AudioSource::Pause() {
  AudioDevice* output = device();
  if (!output) return;
  output->Pause(voice_);
  for (const OneShot& shot : oneShots_) output->Pause(shot.voice);
  paused_ = true;
}

void AudioSource::UnPause() {
  AudioDevice* output = device();
  if (!output) return;
  output->Resume(voice_);
  for (const OneShot& shot : oneShots_) output->Resume(shot.voice);
  paused_ = false;
}

void AudioSource::Stop() {
  if (AudioDevice* output = device()) {
    output->Stop(voice_);
    for (const OneShot& shot : oneShots_) output->Stop(shot.voice);
  }
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  AudioDevice* output = device();
  if (!output || !CanPlay(oneShotClip)) return;
  DropEndedOneShots(*output);
  const AudioVoice shot = output->Play(oneShotClip, volume_ * volumeScale, pitch, false);
  if (shot != 0) oneShots_.push_back({shot, volumeScale});
}

bool AudioSource::isPlaying() const {
  const AudioDevice* output = device();
  // The device counts a paused voice as active, so the pause has to be tested here.
  return output && voice_ != 0 && !paused_ && output->IsActive(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

}  // namespace platform
