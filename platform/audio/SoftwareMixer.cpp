/*
 * Mixes a fixed set of voice slots into one mono stream. AddClip converts samples to floats once,
 * Play claims a free slot and works out its step, and each Mix call adds the unpaused voices into
 * the buffer and moves them on. A slot with id 0 is free; assigning Voice{} frees it and lets go
 * of its share of the clip.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace platform {

namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

SoftwareMixer::SoftwareMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {}

void SoftwareMixer::AddClip(const std::string& name, const AudioClip& clip) {
  auto converted = std::make_shared<Clip>();
  converted->sampleRate = clip.sampleRate;
  converted->samples.reserve(clip.samples.size());
  for (const std::int16_t sample : clip.samples) converted->samples.push_back(static_cast<float>(sample) * kSampleScale);
  auto& slot = clips_[name];
  if (slot) {
    for (Voice& voice : voices_) {
      // Voices are matched by clip pointer, so this must run before the slot takes the new
      // samples.
      if (voice.clip == slot) voice = Voice{};
    }
  }
  slot = std::move(converted);
}

AudioVoice SoftwareMixer::Play(const std::string& clip, float volume, float pitch, bool loop) {
  const auto found = clips_.find(clip);
  // Mix relies on this check: it takes the position modulo the sample count and indexes the
  // samples, neither of which works for an empty clip.
  if (found == clips_.end() || found->second->samples.empty() || found->second->sampleRate <= 0) return 0;
  const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.id == 0; });
  if (free == voices_.end()) return 0;
  // When the counter wraps round, 0 is skipped because it marks a free slot.
  if (++nextVoice_ == 0) ++nextVoice_;
  free->id = nextVoice_;
  free->clip = found->second;
  free->position = 0.0;
  // Clip samples to advance per output sample: a 22050 Hz clip on a 44100 Hz output steps by 0.5
  // at pitch 1 and by 1 at pitch 2.
  free->step = static_cast<double>(found->second->sampleRate) * std::clamp(pitch, kMinPitch, kMaxPitch) /
               static_cast<double>(outputRate_);
  free->volume = Mathf::Clamp01(volume);
  free->loop = loop;
  free->paused = false;
  return free->id;
}

void SoftwareMixer::Stop(AudioVoice voice) {
  if (Voice* playing = Find(voice)) *playing = Voice{};
}

void SoftwareMixer::Pause(AudioVoice voice) {
  if (Voice* playing = Find(voice)) playing->paused = true;
}

void SoftwareMixer::Resume(AudioVoice voice) {
  if (Voice* playing = Find(voice)) playing->paused = false;
}

void SoftwareMixer::SetVolume(AudioVoice voice, float volume) {
  if (Voice* playing = Find(voice)) playing->volume = Mathf::Clamp01(volume);
}

bool SoftwareMixer::IsActive(AudioVoice voice) const { return Find(voice) != nullptr; }

void SoftwareMixer::SetMasterVolume(float volume) { masterVolume_ = Mathf::Clamp01(volume); }

void SoftwareMixer::Mix(float* out, int frames) {
  std::fill(out, out + std::max(frames, 0), 0.0f);
  for (Voice& voice : voices_) {
    if (voice.id == 0 || voice.paused) continue;
    const std::vector<float>& samples = voice.clip->samples;
    const auto length = static_cast<double>(samples.size());
    const float gain = voice.volume * masterVolume_;
    for (int i = 0; i < frames; ++i) {
      if (voice.position >= length) {
        if (!voice.loop) {
          // The reset drops the clip that samples refers to, so the loop has to be left at once.
          voice = Voice{};
          break;
        }
        // The overshoot is kept so the loop stays in time: position 101.5 in a clip of 100 samples
        // goes on at 1.5.
        voice.position = std::fmod(voice.position, length);
      }
      const auto index = static_cast<std::size_t>(voice.position);
      const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
      // A looping voice reads across its end into its start.
      const std::size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
      out[i] += (samples[index] + (samples[next] - samples[index]) * fraction) * gain;
      voice.position += voice.step;
    }
  }
  // Clamped only after the last voice is added, so loud voices of opposite sign can still cancel
  // out.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

SoftwareMixer::Voice* SoftwareMixer::Find(AudioVoice voice) {
  // Without this, a search for 0 would match a free slot and treat it as a playing voice.
  if (voice == 0) return nullptr;
  const auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return found == voices_.end() ? nullptr : &*found;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(AudioVoice voice) const {
  return const_cast<SoftwareMixer*>(this)->Find(voice);
}

}  // namespace platform
