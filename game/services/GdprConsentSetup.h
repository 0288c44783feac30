#pragma once

namespace platform {
class GameObject;
}

namespace game {

struct MenuUi;

// The privacy-options button in a corner of the settings panel, hidden until
// GdprConsent shows it; the privacy row's answer and its change control in
// `row`; and their GdprConsent on the always-active `managers`.
struct GdprConsentSetup {
  static void Build(MenuUi& ui, platform::GameObject& panel, platform::GameObject& row,
                    platform::GameObject& managers);
};

}  // namespace game
