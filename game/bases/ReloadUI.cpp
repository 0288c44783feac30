/*
 * Shows, hides and fills the reload ring, doing nothing for a part whose pointer is not set.
 */
#include "game/bases/ReloadUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

void ReloadUI::ShowReloadUI() {
  if (ReloadImageParent) ReloadImageParent->SetActive(true);
}

void ReloadUI::HideReloadUI() {
  if (ReloadImageParent) ReloadImageParent->SetActive(false);
}

void ReloadUI::SetFillAmount(float fill) {
  if (reloadImage) reloadImage->SetFillAmount(fill);
}

}  // namespace game
