#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class WaveManager;

// The wave label and the smoothly filling wave bar of the play screen. The
// bar follows the kill count; when the wave ends it shows the final count at
// once, since the last step would otherwise still be on its way when the
// result page covers the screen.
class WaveProgress : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<WaveProgress> Instance;

  float fillSpeed = 0.25f;  // fill per second; the bar runs from 0 to 1
  platform::Text* waveText = nullptr;
  platform::Image* waveProgressImage = nullptr;
  WaveManager* waveManager = nullptr;
  float _currentWaveProgress = 0.0f;
  bool isLerping = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override { isLerping = false; }  // its fill routine stopped with it
  void OnDestroy() override;

  // "Map 2 · Wave 7": where the player stands, counted from 1.
  static std::string MapAndWave(const WaveManager* manager);

  void WaveStart();
  void WaveEnd();
  void SetFillImageSmooth(float value);

 private:
  platform::Routine Fill();
};

}  // namespace game
