/*
 * Builds the privacy button on the panel and the answer label and change button in the row, then
 * hands all three to the GdprConsent it obtains on `managers`.
 */
#include "game/services/GdprConsentSetup.h"

#include "game/core/KeptComponent.h"
#include "game/presentation/MenuUi.h"
#include "game/services/GdprConsent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void GdprConsentSetup::Build(MenuUi& ui, platform::GameObject& panel, platform::GameObject& row,
                             platform::GameObject& managers) {
  platform::Button& button =
      ui.Button("Privacy Options", panel, {1.0f, 0.0f}, {-150, 70}, {240, 90}, "Privacy", {0.25f, 0.40f, 0.70f});
  button.gameObject().SetActive(false);
  platform::Text& answer =
      ui.Label("Privacy Answer", row, {0.5f, 0.5f}, {20, 0}, {340, 90}, GdprConsent::kUnansweredText, 36);
  platform::Button& change =
      ui.Button("Privacy Change", row, {1.0f, 0.5f}, {-120, 0}, {220, 96}, "Change", {0.22f, 0.25f, 0.32f});
  // privacyMenu is left unset here, so the button falls back to PrivacyManager's privacy page. The
  // label keeps its unanswered text until the component writes to it.
  auto& consent = KeptComponent<GdprConsent>(managers);
  consent.privacyButton = &button;
  consent.answerText = &answer;
  consent.changeAnswerButton = &change;
}

}  // namespace game
