/*
 * Each LateUpdate places the bar over the wall, sets its fill and, if the numbers changed,
 * rewrites the label. Without a wall, a camera or its own rectangle the bar stays as it was.
 */
#include "game/presentation/BarricadeHealthBar.h"

#include <cmath>
#include <cstdio>

#include "game/combat/BaseWall.h"
#include "game/presentation/ScreenPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

float BarricadeHealthBar::Fill(float health, float maximum) {
  // Negated so that a NaN maximum counts as empty too, and nothing is divided by zero.
  if (!(maximum > 0.0f)) return 0.0f;
  return platform::Mathf::Clamp01(health / maximum);
}

void BarricadeHealthBar::LateUpdate() {
  const BaseWall* shown = wall ? wall : BaseWall::Instance;
  const platform::Camera* camera = platform::Camera::main();
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  if (!shown || !camera || !rect) return;
  PlaceOverWorldPoint(*rect, *camera, shown->transform().position() + offset);
  if (fill) fill->SetFillAmount(Fill(shown->currentHealth, shown->maxHealth));
  if (!label) return;
  // Rounded up so that a wall with 0.2 health left reads 1, not 0; negative health reads 0.
  const int health = static_cast<int>(std::ceil(std::fmax(shown->currentHealth, 0.0f)));
  const int maximum = static_cast<int>(std::ceil(std::fmax(shown->maxHealth, 0.0f)));
  // Both values are at least 0 here, so the initial -1 pair forces the first write.
  if (health == shownHealth_ && maximum == shownMaximum_) return;
  shownHealth_ = health;
  shownMaximum_ = maximum;
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", health, maximum);
  label->SetText(text);
}

}  // namespace game
