#pragma once

namespace platform {

// The clock as behaviours read it: the current world's. `time` and
// `deltaTime` are scaled by `timeScale`; the unscaled and real values are
// not. Inside a fixed step, `deltaTime` and `time` report the fixed step, so
// physics code reads one clock wherever it runs.
//
// One world's clock. The World owns it and alone writes it.
struct Clock {
  double time = 0.0;
  float deltaTime = 0.0f;
  double unscaledTime = 0.0;
  float unscaledDeltaTime = 0.0f;
  double realtime = 0.0;
  double fixedTime = 0.0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static float time() { return static_cast<float>(timeAsDouble()); }
  // Sums are kept in double so that a wait of 0.75 s ends on frame 45 at
  // 60 frames a second, not one frame late from float rounding.
  static double timeAsDouble() { return clock_->inFixedStep ? clock_->fixedTime : clock_->time; }
  static float deltaTime() { return clock_->inFixedStep ? clock_->fixedDeltaTime : clock_->deltaTime; }
  static float unscaledTime() { return static_cast<float>(clock_->unscaledTime); }
  static float unscaledDeltaTime() { return clock_->unscaledDeltaTime; }
  static double realtimeSinceStartup() { return clock_->realtime; }
  static float fixedTime() { return static_cast<float>(clock_->fixedTime); }
  static float fixedDeltaTime() { return clock_->fixedDeltaTime; }
  static float timeScale() { return clock_->timeScale; }
  static float maximumDeltaTime() { return clock_->maximumDeltaTime; }
  static int frameCount() { return clock_->frameCount; }
  static bool inFixedTimeStep() { return clock_->inFixedStep; }

  static void SetTimeScale(float value) { clock_->timeScale = value < 0.0f ? 0.0f : value; }
  static void SetFixedDeltaTime(float value) { clock_->fixedDeltaTime = value; }
  static void SetMaximumDeltaTime(float value) { clock_->maximumDeltaTime = value; }

 private:
  friend class World;
  // The current world's clock; a still clock of its own while none runs.
  static inline Clock idle_{};
  static inline Clock* clock_ = &idle_;
};

// Application-wide settings the game sets and the desktop loop honours.
class Application {
 public:
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int value) { targetFrameRate_ = value; }
  static bool isQuitRequested() { return quitRequested_; }
  static void Quit() { quitRequested_ = true; }

 private:
  friend class World;
  static inline int targetFrameRate_ = -1;
  static inline bool quitRequested_ = false;
};

}  // namespace platform
