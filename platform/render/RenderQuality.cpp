/*
 * Looks up and switches the quality level in force, and scales particle counts by that level's
 * share.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace platform {

int QualitySettings::Find(std::string_view name) {
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    if (kLevels[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool QualitySettings::SetLevel(int index) {
  if (index < 0 || index >= static_cast<int>(kLevels.size())) return false;
  level_ = index;
  return true;
}

int QualitySettings::ParticlesDrawn(int count) {
  if (count <= 0) return 0;
  // Rounded up: 5 particles at a share of 0.5 give 2.5, so 3 are drawn.
  const auto share = static_cast<int>(std::ceil(static_cast<float>(count) * current().particleShare));
  return std::clamp(share, 1, count);
}

}  // namespace platform
