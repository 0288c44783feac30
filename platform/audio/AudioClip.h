#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The samples of one sound: mono, signed 16-bit. Devices convert to their
// own rate and layout when a clip is added, so producers need not know them.
struct AudioClip {
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;

  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace platform
