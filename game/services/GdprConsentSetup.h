#pragma once

namespace platform {
class GameObject;
}

namespace game {

struct MenuUi;

// The privacy-options button in a corner of the settings panel, hidden until
// GdprConsent shows it, and its GdprConsent on the always-active `managers`.
struct GdprConsentSetup {
  static void Build(MenuUi& ui, platform::GameObject& panel, platform::GameObject& managers);
};

}  // namespace game
