#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace platform {
class Text;
}

namespace game {

// The running time of the wave on the play screen.
class WaveTimer : public platform::Behaviour {
 public:
  float timer = 0.0f;
  platform::Text* timerText = nullptr;
  bool time = false;

  void Start() override { timer = 0.0f; }
  void OnEnable() override;
  void Update() override;

  void WaveStart() {
    time = true;
    timer = 0.0f;
  }
  void WaveEnd() { time = false; }

};

}  // namespace game
