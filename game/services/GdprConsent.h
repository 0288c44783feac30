#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace game {

// The settings panel's privacy controls. The privacy-options button: once
// the privacy question is settled it is shown exactly when the stored
// "privacyOptionRequired" holds 1, and it opens the privacy page. The
// privacy row is always there: it shows the player's answer and its button
// asks the question again, so a refusal or an agreement can be changed.
class GdprConsent : public platform::Behaviour {
 public:
  static constexpr const char* kAgreedText = "Sharing statistics";
  static constexpr const char* kRefusedText = "Nothing sent";
  static constexpr const char* kUnansweredText = "Not answered";

  static inline platform::InstanceSlot<GdprConsent> Instance;

  platform::Ref<platform::Button> privacyButton;
  // Shown by the button; none: PrivacyManager's privacy page.
  platform::Ref<platform::GameObject> privacyMenu;
  // The privacy row's answer and its change control.
  platform::Ref<platform::Text> answerText;
  platform::Ref<platform::Button> changeAnswerButton;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void OpenPrivacyMenu();
  void CheckPrivacyButton();
  // The terms page again, over the panel.
  void ChangeAnswer();

 private:
  platform::Routine WaitForAnswer();
  void ShowAnswer();

  bool listening_ = false;
};

}  // namespace game
