#pragma once

#include <functional>

namespace platform {

// Stands in for the phone's social service, which is told each time the app
// becomes active. There is no such service on the desktop, so initialising
// completes at once and activations are only counted, for tests and the
// developer to read.
class SocialService {
 public:
  static bool IsInitialized() { return initialized_; }
  // Runs done once initialisation has completed.
  static void Initialize(const std::function<void()>& done);
  static void ActivateApp() { ++activations_; }

  static int Activations() { return activations_; }
  // Back to an uninitialised service with nothing reported, as at launch.
  static void Reset();

 private:
  static inline bool initialized_ = false;
  static inline int activations_ = 0;
};

}  // namespace platform
