#pragma once

#include <cstddef>
#include <vector>

namespace platform {

enum class HapticPreset {
  Success,
  RigidImpact,
  SoftImpact,
  Selection,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact
};

// The vibration switch. A desktop has no vibration motor, so Play only
// keeps a record of the latest presets, which tests read; the record is
// bounded so a long session does not grow it. A backend that can buzz (a
// game controller's rumble) would hook in here.
class Haptics {
 public:
  static constexpr std::size_t kRecordCapacity = 64;

  static bool enabled() { return enabled_; }
  static void SetEnabled(bool value) { enabled_ = value; }

  // Does nothing while haptics are off.
  static void Play(HapticPreset preset);

  // Oldest first.
  static const std::vector<HapticPreset>& Played() { return played_; }
  static void ClearRecord() { played_.clear(); }

 private:
  static inline bool enabled_ = true;
  static inline std::vector<HapticPreset> played_;
};

}  // namespace platform
