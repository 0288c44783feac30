#include "platform/backends/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Mathf.h"

namespace platform {

namespace {

// About 23 ms of latency at the output rate: short enough for a tap to feel
// answered, long enough not to crackle on a busy laptop.
constexpr int kChunkSamples = 1024;
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

int ToMixerVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }

int PitchKey(float pitch) { return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f)); }

// Linear interpolation is plenty for synthesized sounds this short.
std::vector<Sint16> Resample(const std::vector<std::int16_t>& samples, double step) {
  std::vector<Sint16> out;
  if (samples.empty() || step <= 0.0) return out;
  const std::size_t last = samples.size() - 1;
  out.reserve(static_cast<std::size_t>(static_cast<double>(last) / step) + 1);
  for (double position = 0.0; position <= static_cast<double>(last); position += step) {
    const auto index = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(index);
    const double next = index < last ? samples[index + 1] : samples[index];
    out.push_back(static_cast<Sint16>(std::lround(samples[index] + (next - samples[index]) * fraction)));
  }
  return out;
}

}  // namespace

// The samples stay here; the mixer's chunk only points at them.
struct MixerAudioDevice::Chunk {
  std::vector<Sint16> samples;
  Mix_Chunk* chunk = nullptr;

  explicit Chunk(std::vector<Sint16> converted) : samples(std::move(converted)) {
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(Sint16)));
  }
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
};

MixerAudioDevice::Clip::Clip() = default;
MixerAudioDevice::Clip::~Clip() = default;
MixerAudioDevice::Clip::Clip(Clip&&) noexcept = default;
MixerAudioDevice::Clip& MixerAudioDevice::Clip::operator=(Clip&&) noexcept = default;

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // No changes allowed: SDL converts to whatever the hardware wants, so
  // every chunk can be made in this one format.
  if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 1, kChunkSamples, nullptr, 0) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::AddClip(const std::string& name, const AudioClip& clip) {
  auto found = clips_.find(name);
  if (found != clips_.end()) {
    Release(found->second);
  } else {
    found = clips_.emplace(name, Clip{}).first;
  }
  found->second.source = clip;
  // Made now so the first play does not convert in the middle of a frame.
  ChunkFor(found->second, 1.0f);
}

MixerAudioDevice::Chunk* MixerAudioDevice::ChunkFor(Clip& clip, float pitch) {
  const int key = PitchKey(pitch);
  auto found = clip.byPitch.find(key);
  if (found == clip.byPitch.end()) {
    const double step = key / 100.0 * clip.source.sampleRate / kOutputRate;
    found = clip.byPitch.emplace(key, std::make_unique<Chunk>(Resample(clip.source.samples, step))).first;
  }
  return found->second->chunk ? found->second.get() : nullptr;
}

void MixerAudioDevice::Release(Clip& clip) {
  for (int channel = 0; channel < kChannels; ++channel) {
    const Mix_Chunk* playing = Mix_GetChunk(channel);
    for (const auto& [key, chunk] : clip.byPitch) {
      if (playing && playing == chunk->chunk) {
        Mix_HaltChannel(channel);
        channelVoices_[channel] = 0;
      }
    }
  }
  clip.byPitch.clear();
}

AudioVoice MixerAudioDevice::Play(const std::string& clip, float volume, float pitch, bool loop) {
  const auto found = clips_.find(clip);
  if (found == clips_.end()) return 0;
  Chunk* chunk = ChunkFor(found->second, pitch);
  const int channel = FreeChannel();
  if (!chunk || channel < 0) return 0;
  // The volume goes first, so the sound does not start at the last voice's.
  Mix_Volume(channel, ToMixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) return 0;
  if (++nextVoice_ == 0) ++nextVoice_;
  channelVoices_[channel] = nextVoice_;
  return nextVoice_;
}

void MixerAudioDevice::Stop(AudioVoice voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    channelVoices_[channel] = 0;
  }
}

void MixerAudioDevice::Pause(AudioVoice voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioDevice::Resume(AudioVoice voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
}

// A paused channel still counts as playing to the mixer, so it is never
// handed to another voice.
bool MixerAudioDevice::IsActive(AudioVoice voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixerVolume(volume)); }

int MixerAudioDevice::ChannelOf(AudioVoice voice) const {
  if (voice == 0) return -1;
  const auto found = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
  return found != channelVoices_.end() ? static_cast<int>(found - channelVoices_.begin()) : -1;
}

int MixerAudioDevice::FreeChannel() const {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
  }
  return -1;
}

}  // namespace platform
