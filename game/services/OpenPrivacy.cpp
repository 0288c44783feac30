/*
 * Wires the button found on its own object, if there is one, to Open.
 */
#include "game/services/OpenPrivacy.h"

#include "platform/core/GameObject.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SystemBrowser.h"
#include "platform/ui/Button.h"

namespace game {

void OpenPrivacy::Awake() {
  if (auto* button = gameObject().GetComponent<platform::Button>()) button->onClick.AddListener([this] { Open(); });
}

void OpenPrivacy::Open() {
  // Read at each press rather than once in Awake, so a change of settings is picked up.
  const std::string& address = platform::ServiceSettings::Current().privacyPolicyUrl;
  if (address.empty() && policyPage) {
    policyPage->SetActive(true);
    return;
  }
  platform::SystemBrowser::Open(address);
}

}  // namespace game
