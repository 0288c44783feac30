/*
 * Applies one of two text scales to the canvases of the scene; the start reads the stored choice,
 * a new choice is stored first, and both then share one step that also sets the two buttons'
 * markers.
 */
#include "game/flow/TextSizeSetting.h"

#include "game/flow/ToggleButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Settings.h"
#include "platform/ui/Canvas.h"

namespace game {

void TextSizeSetting::Start() { Apply(StoredLarge()); }

void TextSizeSetting::Choose(bool large) {
  platform::Settings::Store().SetInt(kKey, large ? 1 : 0);
  Apply(large);
}

bool TextSizeSetting::StoredLarge() { return platform::Settings::Store().GetInt(kKey, 0) == 1; }

void TextSizeSetting::Apply(bool large) {
  if (normalButton) normalButton->Select(!large);
  if (largeButton) largeButton->Select(large);
  const float scale = large ? kLargeScale : 1.0f;
  // Reaches the canvases present at this moment; one added later waits for the next call.
  gameObject().scene().ForEachObject([scale](platform::GameObject& object) {
    if (auto* canvas = object.GetComponent<platform::Canvas>()) canvas->textScale = scale;
  });
}

}  // namespace game
