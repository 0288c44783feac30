#pragma once

#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace game {

// What combat reports to the wave loop, without depending on it: the unit
// registry reports a cleared wave, the wall a lost one. The wave manager
// implements it and sets Instance; tests use RecordingWaveLoop.
class WaveLoop {
 public:
  using WaveEvent = platform::Event<>;

  static inline platform::InstanceSlot<WaveLoop> Instance;
  // Raised by the wave loop when a wave ends, won or lost. The wave manager
  // raises this very event (it must not declare its own), so units can
  // subscribe without knowing it.
  static inline platform::WorldLived<WaveEvent> OnWaveEnd;
  // Raised by the wave loop as a wave starts (WaveManager::OnWaveStart names
  // it too), for listeners below the wave manager.
  static inline platform::WorldLived<WaveEvent> OnWaveStart;

  WaveLoop() = default;
  WaveLoop(const WaveLoop&) = delete;
  WaveLoop& operator=(const WaveLoop&) = delete;
  virtual ~WaveLoop() = default;

  virtual void WaveCleared() = 0;
  // Ignored by the wave loop once the game is over, so a dead wall may report
  // it again on every later hit.
  virtual void WaveFailed() = 0;
  virtual bool LastWaveElementSpawned() const = 0;
};

}  // namespace game
