#pragma once

namespace platform {

// The clock as behaviours read it. `time` and `deltaTime` are scaled by
// `timeScale`; the unscaled and real values are not. Inside a fixed step,
// `deltaTime` and `time` report the fixed step, so physics code reads one
// clock wherever it runs. Only World writes these values.
class Time {
 public:
  static float time() { return static_cast<float>(timeAsDouble()); }
  // Sums are kept in double so that a wait of 0.75 s ends on frame 45 at
  // 60 frames a second, not one frame late from float rounding.
  static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double realtimeSinceStartup() { return realtime_; }
  static float fixedTime() { return static_cast<float>(fixedTime_); }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static int frameCount() { return frameCount_; }
  static bool inFixedTimeStep() { return inFixedStep_; }

  static void SetTimeScale(float value) { timeScale_ = value < 0.0f ? 0.0f : value; }
  static void SetFixedDeltaTime(float value) { fixedDeltaTime_ = value; }
  static void SetMaximumDeltaTime(float value) { maximumDeltaTime_ = value; }

 private:
  friend class World;
  static void Reset();

  static inline double time_ = 0.0;
  static inline float deltaTime_ = 0.0f;
  static inline double unscaledTime_ = 0.0;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double realtime_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1.0f;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline int frameCount_ = 0;
  static inline bool inFixedStep_ = false;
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
