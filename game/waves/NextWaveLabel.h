#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}  // namespace platform

namespace game {

// The main menu's line over the play button: which map level and wave the
// next press plays ("Next: Map 2 · Wave 7"), kept current as waves are won
// and map levels change.
class NextWaveLabel : public platform::Behaviour {
 public:
  platform::Text* text = nullptr;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();

  // What the text last showed, so it is written only on a change.
  std::int32_t shownMap_ = -1;
  std::int32_t shownWave_ = -1;
};

}  // namespace game
