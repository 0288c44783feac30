#pragma once

#include "game/combat/FieldBorders.h"

namespace game {

// Borders at two fixed x values. It is the Instance while it lives.
class FixedFieldBorders : public FieldBorders {
 public:
  FixedFieldBorders(float leftX, float rightX) : leftX_(leftX), rightX_(rightX) { Instance = this; }
  ~FixedFieldBorders() override {
    if (Instance == this) Instance = nullptr;
  }

  float LeftX() const override { return leftX_; }
  float RightX() const override { return rightX_; }

 private:
  float leftX_;
  float rightX_;
};

}  // namespace game
