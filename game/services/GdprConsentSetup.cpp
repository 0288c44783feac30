#include "game/services/GdprConsentSetup.h"

#include "game/core/KeptComponent.h"
#include "game/presentation/MenuUi.h"
#include "game/services/GdprConsent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void GdprConsentSetup::Build(MenuUi& ui, platform::GameObject& panel, platform::GameObject& managers) {
  platform::Button& button =
      ui.Button("Privacy Options", panel, {1.0f, 0.0f}, {-150, 70}, {240, 90}, "Privacy", {0.25f, 0.40f, 0.70f});
  button.gameObject().SetActive(false);
  KeptComponent<GdprConsent>(managers).privacyButton = &button;
}

}  // namespace game
