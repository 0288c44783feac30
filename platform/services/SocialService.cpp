/*
 * Sets the initialised flag before running done, so the handler already sees IsInitialized() true.
 */
#include "platform/services/SocialService.h"

namespace platform {

void SocialService::Initialize(const std::function<void()>& done) {
  initialized_ = true;
  if (done) done();
}

void SocialService::Reset() {
  initialized_ = false;
  activations_ = 0;
}

}  // namespace platform
