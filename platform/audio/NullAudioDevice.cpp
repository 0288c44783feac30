#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {

void NullAudioDevice::AddClip(const std::string& name, const AudioClip& clip) {
  std::erase_if(voices_, [&name](const auto& entry) { return entry.second.clip == name; });
  SetClipLength(name, clip.length());
}

AudioVoice NullAudioDevice::Play(const std::string& clip, float volume, float pitch, bool loop) {
  const float now = Time::unscaledTime();
  // Ended voices are dropped here rather than polled, so a long run keeps
  // only the sounds still going.
  std::erase_if(voices_, [this](const auto& entry) { return HasEnded(entry.second); });
  // The record keeps the latest sounds only, so a long headless run (the
  // simulator's) does not grow it without end.
  if (played_.size() >= kRecordCapacity) played_.erase(played_.begin(), played_.begin() + kRecordCapacity / 2);
  played_.push_back({clip, volume, pitch, loop, now});
  const AudioVoice id = ++nextVoice_;
  voices_[id] = {clip, volume, loop, false, now, 0.0f};
  return id;
}

void NullAudioDevice::Stop(AudioVoice voice) { voices_.erase(voice); }

void NullAudioDevice::Pause(AudioVoice voice) {
  if (Voice* live = FindLive(voice); live && !live->paused) {
    live->paused = true;
    live->pausedAt = Time::unscaledTime();
  }
}

void NullAudioDevice::Resume(AudioVoice voice) {
  if (Voice* live = FindLive(voice); live && live->paused) {
    live->paused = false;
    live->startedAt += Time::unscaledTime() - live->pausedAt;
  }
}

void NullAudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (Voice* live = FindLive(voice)) live->volume = volume;
}

bool NullAudioDevice::IsActive(AudioVoice voice) const { return FindVoice(voice) != nullptr; }

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(AudioVoice voice) const {
  const auto found = voices_.find(voice);
  return found != voices_.end() && !HasEnded(found->second) ? &found->second : nullptr;
}

NullAudioDevice::Voice* NullAudioDevice::FindLive(AudioVoice voice) {
  const auto found = voices_.find(voice);
  return found != voices_.end() && !HasEnded(found->second) ? &found->second : nullptr;
}

int NullAudioDevice::ActiveVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [this](const auto& entry) { return !HasEnded(entry.second); }));
}

bool NullAudioDevice::HasEnded(const Voice& voice) const {
  if (voice.loop) return false;
  const auto length = clipLengths_.find(voice.clip);
  if (length == clipLengths_.end()) return false;
  const float now = voice.paused ? voice.pausedAt : Time::unscaledTime();
  return now - voice.startedAt >= length->second;
}

}  // namespace platform
