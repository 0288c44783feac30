/*
 * Callers show, hide and tint the marker through this code, which also hides it at both ends of a
 * wave.
 */
#include "game/combat/DragIndicator.h"

#include "game/core/WaveLoop.h"
#include "platform/render/Renderer.h"

namespace game {

void DragIndicator::OnEnable() {
  Listen(WaveLoop::OnWaveStart, [this] { EnableIndicator(false); });
  Listen(WaveLoop::OnWaveEnd, [this] { EnableIndicator(false); });
}

void DragIndicator::EnableIndicator(bool enable) {
  if (spriteRenderer) spriteRenderer->SetEnabled(enable);
}

void DragIndicator::SetCanPlace(bool canPlace) {
  // Calling front() on an empty material list would be undefined behaviour.
  if (!spriteRenderer || spriteRenderer->materials.empty()) return;
  spriteRenderer->materials.front().SetColor(kColorProperty, canPlace ? canPlaceColor : cantPlaceColor);
}

}  // namespace game
