#pragma once

#include "platform/core/Behaviour.h"

namespace platform {

// The ears of the scene, kept on the main camera. The game's sounds are not
// placed in space, so what matters is the master volume, which belongs to
// the current world's AudioSystem: without one, volume() reads 1 and
// SetVolume warns and changes nothing.
class AudioListener : public Behaviour {
 public:
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float value);
};

}  // namespace platform
