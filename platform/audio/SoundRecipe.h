#pragma once

namespace platform {

// A few numbers that describe one synthesized sound: a waveform whose pitch
// glides from startFrequency to endFrequency, shaped by a rise and a fall.
// Noise holds each random value for one period of the frequency, so a low
// frequency rumbles and one at the sample rate hisses.
struct SoundRecipe {
  enum class Waveform { Sine, Square, Saw, Noise };

  Waveform waveform = Waveform::Sine;
  float startFrequency = 440.0f;  // Hz
  float endFrequency = 440.0f;    // Hz, reached at the end; the glide is exponential
  float attack = 0.005f;          // seconds from silence to full level
  float decay = 0.1f;             // seconds from full level to silence, ending with the sound
  float duration = 0.1f;          // seconds
  float volume = 0.5f;            // peak level, 0..1
};

}  // namespace platform
