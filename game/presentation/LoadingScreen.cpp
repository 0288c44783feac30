/*
 * Fades the loading cover out once SaveManager reports the load, then switches the whole object
 * off. Three tweens of equal length share one ending, Hide, and fading_ keeps a second load event
 * from starting them again.
 */
#include "game/presentation/LoadingScreen.h"

#include "game/economy/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace game {

void LoadingScreen::Awake() {
  if (background) background->gameObject().SetActive(true);
}

void LoadingScreen::OnEnable() {
  Listen(SaveManager::OnLoad, [this] { FadeOut(); });
}

void LoadingScreen::FadeOut() {
  if (fading_) return;
  fading_ = true;
  // Restored: presses may reach the game again while the cover fades.
  if (background) background->raycastTarget = false;
  const auto hide = [this] { Hide(); };
  if (background) platform::Tweens::Fade(background->color, background->gameObject(), 0.0f, kFadeSeconds).OnComplete(hide);
  if (loadingIcon) {
    platform::GameObject& icon = loadingIcon->gameObject();
    platform::Tweens::Fade(loadingIcon->color, icon, 0.0f, kFadeSeconds).OnComplete(hide);
    platform::Tweens::Scale(icon.transform(), {kIconEndScale, kIconEndScale, kIconEndScale}, kFadeSeconds)
        .OnComplete(hide);
  }
  // With neither image there is no tween to call Hide, so it is called directly; otherwise the
  // screen would stay active.
  if (!background && !loadingIcon) Hide();
}

void LoadingScreen::Hide() {
  fading_ = false;
  gameObject().SetActive(false);
}

}  // namespace game
