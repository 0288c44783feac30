#include "game/waves/WaveProgressCounter.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string WaveProgressCounter::GetProgressText() const {
  const float percent = maxAmount > 0 ? std::min(currentAmount / static_cast<float>(maxAmount) * 100.0f, 100.0f) : 0.0f;
  // Fixed point with no decimals: halves round away from zero.
  return clearText + std::to_string(static_cast<long>(std::lround(percent))) + "%";
}

}  // namespace game
