/*
 * Polls the coin counter late in each frame, taking 0 when there is none; shown_ starts at -1, so
 * even a first 0 gets written.
 */
#include "game/presentation/WaveCoinsHint.h"

#include <cstdio>

#include "game/economy/CoinsCounter.h"
#include "platform/ui/Text.h"

namespace game {

void WaveCoinsHint::LateUpdate() {
  const std::int32_t amount = CoinsCounter::Instance ? CoinsCounter::Instance->currentLevelAmount : 0;
  if (!label || amount == shown_) return;
  shown_ = amount;
  char text[40];
  std::snprintf(text, sizeof text, "+%d this wave", static_cast<int>(amount));
  label->SetText(text);
}

}  // namespace game
