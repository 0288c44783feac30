#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Image;
}

namespace game {

// Covers the scene until the stored progress is restored: the background
// takes every press, so nothing can be played on the fresh scene. On the
// load event the background and the icon fade out while the icon grows,
// and the screen hides when the first of the three is done.
class LoadingScreen : public platform::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kIconEndScale = 17.0f;

  platform::Image* background = nullptr;
  platform::Image* loadingIcon = nullptr;

  void Awake() override;
  void OnEnable() override;

 private:
  void FadeOut();
  void Hide();

  bool fading_ = false;
};

}  // namespace game
