/*
 * Connects the privacy controls of the current scene to the stored consent. The answer text
 * follows Consent::OnChanged, while the privacy button waits in a routine until an answer has been
 * saved and is set up again after each scene load. Opening the menu and changing the answer both
 * lean on PrivacyManager.
 */
#include "game/services/GdprConsent.h"

#include "game/economy/SaveKeys.h"
#include "game/services/PrivacyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/services/Consent.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void GdprConsent::Awake() {
  if (Instance && Instance != this) {
    // Removes only this component; the object and whatever else it carries stay.
    gameObject().scene().Destroy(*this);
    return;
  }
  Instance = this;
  if (changeAnswerButton) changeAnswerButton->onClick.AddListener([this] { ChangeAnswer(); });
}

void GdprConsent::OnEnable() {
  Listen(platform::Consent::OnChanged, [this](platform::ConsentStatus) { ShowAnswer(); });
  // OnChanged reports later changes only, so the present answer is written once here.
  ShowAnswer();
}

void GdprConsent::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GdprConsent::Start() {
  StartRoutine(WaitForAnswer());
  // Kept across scene loads; the new scene's button is listened to and set.
  ListenUntilDestroyed(world().sceneLoaded(), [this](int) {
    // The flag belonged to the previous scene's button; without the reset the new one would never
    // get its listener.
    listening_ = false;
    StartRoutine(WaitForAnswer());
  });
}

platform::Routine GdprConsent::WaitForAnswer() {
  co_await platform::WaitUntil{[] { return platform::Settings::Store().HasKey(SaveKeys::consentKey); }};
  CheckPrivacyButton();
}

void GdprConsent::CheckPrivacyButton() {
  if (!privacyButton) return;
  // Waits begun by Start and by a scene load can both end here, and the flag keeps one press from
  // opening the menu twice.
  if (!listening_) {
    listening_ = true;
    privacyButton->onClick.AddListener([this] { OpenPrivacyMenu(); });
  }
  const platform::SettingsStore& store = platform::Settings::Store();
  // A missing key counts as not required, which hides the button.
  const bool required =
      store.HasKey(SaveKeys::privacyOptionRequiredKey) && store.GetInt(SaveKeys::privacyOptionRequiredKey) == 1;
  privacyButton->gameObject().SetActive(required);
}

void GdprConsent::ShowAnswer() {
  if (!answerText) return;
  switch (platform::Consent::Status()) {
    case platform::ConsentStatus::Granted: answerText->SetText(kAgreedText); break;
    case platform::ConsentStatus::Refused: answerText->SetText(kRefusedText); break;
    case platform::ConsentStatus::Unsettled: answerText->SetText(kUnansweredText); break;
  }
}

void GdprConsent::ChangeAnswer() {
  if (PrivacyManager::Instance) PrivacyManager::Instance->AskAgain();
}

void GdprConsent::OpenPrivacyMenu() {
  platform::GameObject* menu = privacyMenu;
  if (!menu && PrivacyManager::Instance) menu = PrivacyManager::Instance->privacyOption;
  if (menu) menu->SetActive(true);
}

}  // namespace game
