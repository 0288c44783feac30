#pragma once

#include "platform/core/InstanceSlot.h"

namespace game {

// The x limits of the playing field across the lanes, which zombies keep to:
// one that strays outside heads back to the middle, and a glitch jump lands
// between them. The wave generator's two border markers give them; it
// implements this and sets Instance (FixedFieldBorders until it does).
// Without an Instance nothing is held back.
class FieldBorders {
 public:
  static inline platform::InstanceSlot<FieldBorders> Instance;

  FieldBorders() = default;
  FieldBorders(const FieldBorders&) = delete;
  FieldBorders& operator=(const FieldBorders&) = delete;
  virtual ~FieldBorders() = default;

  virtual float LeftX() const = 0;
  virtual float RightX() const = 0;
};

}  // namespace game
