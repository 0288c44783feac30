#pragma once

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace game {

class BaseButtons;

// The Upgrade page's control for each base of the scene's registry: a locked base
// shows a lock and its buy price, an unlocked one its level and the price of
// the next; a press buys or upgrades it (Base::BuyBase). The bases' labels,
// signs, buy hint and upgrade marker are these controls' parts.
class BaseButtonsSetup {
 public:
  // Inside the caller's build scope, after the bases (BaseSetup). `page`
  // fills the canvas while it shows; `camera` is the one the field is seen
  // through.
  static BaseButtons& Build(platform::GameObject& page, const platform::Camera& camera);
};

}  // namespace game
