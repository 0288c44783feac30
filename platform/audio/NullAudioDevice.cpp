/*
 * Simulates playback by arithmetic on the unscaled clock: a voice is a start time plus flags, and
 * whether it has ended is worked out when someone asks. Play appends to both the voice list and
 * the record, and ended voices stay in the list until the next Play sweeps them out. Lookups
 * therefore test for the end themselves, and pausing, resuming and volume changes pass over a
 * voice that has run out.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"

namespace platform {

NullAudioDevice::NullAudioDevice() {
  voices_.reserve(kVoiceCapacity);
  played_.reserve(kRecordCapacity);
}

void NullAudioDevice::AddClip(const std::string& name, const AudioClip& clip) {
  std::erase_if(voices_, [&name](const Voice& voice) { return voice.clip == name; });
  SetClipLength(name, clip.length());
  // Known from here on, so its first play in a wave keeps no new name.
  Intern(name);
}

AudioVoice NullAudioDevice::Play(const std::string& clip, float volume, float pitch, bool loop) {
  const float now = Time::unscaledTime();
  // Ended voices are dropped here rather than polled, so a long run keeps
  // only the sounds still going.
  std::erase_if(voices_, [this](const Voice& voice) { return HasEnded(voice); });
  // The record keeps the latest sounds only, so a long headless run (the
  // simulator's) does not grow it without end.
  if (played_.size() >= kRecordCapacity) played_.erase(played_.begin(), played_.begin() + kRecordCapacity / 2);
  // The view must point into clipNames_, not at the caller's string, because the voice and the
  // record outlive this call.
  const std::string_view name = Intern(clip);
  played_.push_back({name, volume, pitch, loop, now});
  // Incremented before use, so the first id is 1 and 0 keeps meaning no voice.
  const AudioVoice id = ++nextVoice_;
  voices_.push_back({id, name, volume, loop, false, now, 0.0f});
  return id;
}

std::string_view NullAudioDevice::Intern(const std::string& clip) {
  const auto known = clipNames_.find(clip);
  // Set nodes do not move when others are inserted, so views handed out earlier stay valid.
  return known != clipNames_.end() ? *known : *clipNames_.insert(clip).first;
}

void NullAudioDevice::Stop(AudioVoice voice) {
  std::erase_if(voices_, [voice](const Voice& playing) { return playing.id == voice; });
}

void NullAudioDevice::Pause(AudioVoice voice) {
  if (Voice* live = FindLive(voice); live && !live->paused) {
    live->paused = true;
    live->pausedAt = Time::unscaledTime();
  }
}

void NullAudioDevice::Resume(AudioVoice voice) {
  if (Voice* live = FindLive(voice); live && live->paused) {
    live->paused = false;
    // Shifts the start by the time spent paused: started at 10, paused at 12, resumed at 15 gives
    // 13, so 2 seconds have been played.
    live->startedAt += Time::unscaledTime() - live->pausedAt;
  }
}

void NullAudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (Voice* live = FindLive(voice)) live->volume = volume;
}

bool NullAudioDevice::IsActive(AudioVoice voice) const { return FindVoice(voice) != nullptr; }

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(AudioVoice voice) const {
  // The binary search needs voices_ sorted by id; appending rising ids and erasing in place keep
  // it so.
  const auto found = std::lower_bound(voices_.begin(), voices_.end(), voice,
                                      [](const Voice& playing, AudioVoice id) { return playing.id < id; });
  return found != voices_.end() && found->id == voice && !HasEnded(*found) ? &*found : nullptr;
}

NullAudioDevice::Voice* NullAudioDevice::FindLive(AudioVoice voice) {
  return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

int NullAudioDevice::ActiveVoiceCount() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [this](const Voice& voice) { return !HasEnded(voice); }));
}

bool NullAudioDevice::HasEnded(const Voice& voice) const {
  if (voice.loop) return false;
  const auto length = clipLengths_.find(voice.clip);
  if (length == clipLengths_.end()) return false;
  // A paused voice is measured at the moment it paused, so it cannot end while held.
  const float now = voice.paused ? voice.pausedAt : Time::unscaledTime();
  return now - voice.startedAt >= length->second;
}

}  // namespace platform
