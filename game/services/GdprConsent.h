#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

// The settings panel's privacy-options button: once the privacy question is
// settled it is shown exactly when the stored "privacyOptionRequired" holds
// 1, and it opens the privacy page.
class GdprConsent : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<GdprConsent> Instance;

  platform::Ref<platform::Button> privacyButton;
  // Shown by the button; none: PrivacyManager's privacy page.
  platform::Ref<platform::GameObject> privacyMenu;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpenPrivacyMenu();
  void CheckPrivacyButton();

 private:
  platform::Routine WaitForAnswer();

  bool listening_ = false;
};

}  // namespace game
