#pragma once

#include "game/waves/LevelLayout.h"

namespace bench {

// A field wide and long enough that a crowd walks for the whole run without
// reaching the wall. The native and the browser measurements share it, so
// their frames are the same work.
inline game::LevelLayout WideField() {
  game::LevelLayout layout;
  layout.ground = {-60.0f, 60.0f, -8.0f, 400.0f};
  layout.leftBorder = {-55.0f, 0.0f, 100.0f};
  layout.rightBorder = {55.0f, 0.0f, 390.0f};
  layout.wallPosition = {0.0f, 0.0f, 0.0f};
  layout.wallSize = {100.0f, 1.5f, 0.8f};
  layout.baseSize = {1.2f, 0.8f, 1.2f};
  layout.basePositions = {{0.0f, 0.0f, -4.0f}};
  return layout;
}

} // namespace bench
