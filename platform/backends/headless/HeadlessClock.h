#pragma once

namespace platform {

class World;

// Drives a world with a fixed 1/60 s per frame, so tests and the simulator
// see the same frames and times on every run and every machine.
class HeadlessClock {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessClock(World& world) : world_(world) {}

  void Frames(int count);
  // Runs whole frames until at least `seconds` of frame time have passed;
  // returns how many frames that took.
  int Seconds(float seconds);

 private:
  World& world_;
};

}  // namespace platform
