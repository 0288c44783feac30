#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

// A button that opens the privacy policy (ServiceSettings::privacyPolicyUrl)
// in the system browser, or, with no address set, the policy's own page in
// the game, so the player can always read what they are asked to agree to.
class OpenPrivacy : public platform::Behaviour {
 public:
  // The policy's text, shown when there is no address to open.
  platform::GameObject* policyPage = nullptr;

  void Awake() override;

  void Open();
};

}  // namespace game
