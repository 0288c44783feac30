/*
 * Each late update moves the display over its base, then splits the loaded count into lit pips and
 * a "+n" label. Pips and label are touched only when that split changes.
 */
#include "game/presentation/ShotPips.h"

#include <algorithm>
#include <cstdio>

#include "game/bases/Base.h"
#include "game/presentation/ScreenPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

// With 5 pips, 7 shots give 5 pips and an overflow of 2. Negative inputs count as 0.
ShotPips::Shown ShotPips::For(std::int32_t loaded, std::int32_t pipCount) {
  const std::int32_t shots = std::max(loaded, 0);
  const std::int32_t count = std::max(pipCount, 0);
  return {std::min(shots, count), std::max(shots - count, 0)};
}

void ShotPips::LateUpdate() {
  if (!base) return;
  if (const platform::Camera* camera = platform::Camera::main()) {
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
      PlaceOverWorldPoint(*rect, *camera, base->transform().position() + offset);
    }
  }
  const Shown now = For(base->currentAmount, static_cast<std::int32_t>(pips.size()));
  // The initial -1 values can never come out of For, so the first pass always writes.
  if (now == shown_) return;
  shown_ = now;
  for (std::size_t i = 0; i < pips.size(); ++i) {
    if (pips[i]) pips[i]->SetActive(static_cast<std::int32_t>(i) < now.pips);
  }
  if (!overflow) return;
  // Sixteen bytes hold even "+2147483647" with its terminator. The empty text clears an old label.
  char text[16] = "";
  if (now.overflow > 0) std::snprintf(text, sizeof text, "+%d", static_cast<int>(now.overflow));
  overflow->SetText(text);
}

}  // namespace game
