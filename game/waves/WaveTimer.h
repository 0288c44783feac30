#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class Text;
}

namespace game {

// The running time of the wave on the play screen, in whole seconds as
// minutes and seconds ("1:05"); the label is written once a second.
class WaveTimer : public platform::Behaviour {
 public:
  using Label = std::array<char, 16>;

  float timer = 0.0f;
  platform::Text* timerText = nullptr;
  bool time = false;

  void Start() override { timer = 0.0f; }
  void OnEnable() override;
  void Update() override;

  void WaveStart() {
    time = true;
    timer = 0.0f;
    shownSecond_ = -1;
  }
  void WaveEnd() { time = false; }

  // What the label shows after `seconds`: the whole seconds begun, never
  // below 0:00.
  static Label Format(float seconds);

 private:
  long shownSecond_ = -1;
};

}  // namespace game
