/*
 * Each refresh shows or hides every complete control by its base's active state, sets whether its
 * button can be pressed, and then projects the base's point through the camera into canvas units.
 */
#include "game/bases/BaseButtons.h"

#include "game/bases/Base.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

void BaseButtons::Refresh() {
  for (const Control& control : controls) {
    if (!control.base || !control.rect) continue;
    const bool onField = control.base->gameObject().activeInHierarchy();
    control.rect->gameObject().SetActive(onField);
    if (!onField) continue;
    // Also brings the price label up to date and greys it when out of reach.
    const bool affordable = control.base->CanUpgrade();
    if (control.button) control.button->SetInteractable(affordable);
    if (!camera) continue;
    const platform::Vector3 screen = camera->WorldToScreenPoint(control.base->transform().position() + anchorOnBase);
    const platform::Canvas* canvas = control.rect->canvas();
    // Screen pixels divided by the canvas scale give canvas units: at scale 2, pixel 600 becomes
    // 300. Without a canvas the pixels are used as they are.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    control.rect->anchoredPosition = {screen.x / scale, screen.y / scale};
  }
}

}  // namespace game
