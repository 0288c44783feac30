/*
 * Plays sound by letting SDL pull samples from a software mixer: Open starts the device, Fill has
 * the mixer write each buffer SDL asks for, and the remaining public calls forward to the mixer
 * under the device's lock. The mixer is the state shared between the callers and SDL's callback.
 * The lock is scoped, so a returned voice or flag is worked out before it is released.
 */
#include "platform/backends/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
// backends/web/library.js: links in the script helpers SDL's audio needs.
extern "C" void lanehold_link_sdl_audio_helpers();
#endif

namespace platform {

// SDL may call Fill from its own thread; every use of the mixer holds this.
class SdlAudioOutput::Lock {
 public:
  explicit Lock(const SdlAudioOutput& output) : device_(output.device_) { SDL_LockAudioDevice(device_); }
  ~Lock() { SDL_UnlockAudioDevice(device_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
#ifdef __EMSCRIPTEN__
  lanehold_link_sdl_audio_helpers();
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  // Made before the device opens because its address goes to SDL as the callback's userdata, so
  // the object must stay at that address while the device is open.
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;  // some 23 ms: a tap feels answered, a busy laptop or phone does not crackle
  wanted.callback = &SdlAudioOutput::Fill;
  wanted.userdata = output.get();
  // The last 0 allows no change of format: SDL converts for the hardware, so Fill can count on
  // mono floats at kOutputRate.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (output->device_ == 0) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // A newly opened device is paused and stays silent until this call.
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing ends the callbacks while mixer_ still exists, as members are destroyed after this
  // body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The size comes in bytes and the mixer takes a count of floats: 4096 bytes are 1024 mono samples.
void SdlAudioOutput::Fill(void* self, unsigned char* stream, int bytes) {
  // SDL holds the device's lock around its callback.
  static_cast<SdlAudioOutput*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream),
                                                 bytes / static_cast<int>(sizeof(float)));
}

void SdlAudioOutput::AddClip(const std::string& name, const AudioClip& clip) {
  const Lock lock(*this);
  mixer_.AddClip(name, clip);
}

AudioVoice SdlAudioOutput::Play(const std::string& clip, float volume, float pitch, bool loop) {
  const Lock lock(*this);
  return mixer_.Play(clip, volume, pitch, loop);
}

void SdlAudioOutput::Stop(AudioVoice voice) {
  const Lock lock(*this);
  mixer_.Stop(voice);
}

void SdlAudioOutput::Pause(AudioVoice voice) {
  const Lock lock(*this);
  mixer_.Pause(voice);
}

void SdlAudioOutput::Resume(AudioVoice voice) {
  const Lock lock(*this);
  mixer_.Resume(voice);
}

void SdlAudioOutput::SetVolume(AudioVoice voice, float volume) {
  const Lock lock(*this);
  mixer_.SetVolume(voice, volume);
}

bool SdlAudioOutput::IsActive(AudioVoice voice) const {
  const Lock lock(*this);
  return mixer_.IsActive(voice);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
  const Lock lock(*this);
  mixer_.SetMasterVolume(volume);
}

}  // namespace platform
