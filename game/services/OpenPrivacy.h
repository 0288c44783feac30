#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A button that opens the privacy policy (ServiceSettings::privacyPolicyUrl)
// in the system browser.
class OpenPrivacy : public platform::Behaviour {
 public:
  void Awake() override;

  void Open();
};

}  // namespace game
