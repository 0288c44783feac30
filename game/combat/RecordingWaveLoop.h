#pragma once

#include "game/core/WaveLoop.h"

namespace game {

// A wave loop that only counts what it was told, for tests. It is the
// Instance while it lives.
class RecordingWaveLoop : public WaveLoop {
 public:
  RecordingWaveLoop() { Instance = this; }
  ~RecordingWaveLoop() override {
    if (Instance == this) Instance = nullptr;
  }

  void WaveCleared() override { ++wavesCleared; }
  void WaveFailed() override { ++wavesFailed; }
  bool LastWaveElementSpawned() const override { return lastWaveElementSpawned; }

  int wavesCleared = 0;
  int wavesFailed = 0;
  bool lastWaveElementSpawned = false;
};

}  // namespace game
