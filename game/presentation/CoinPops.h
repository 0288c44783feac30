#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {
class Text;
}

namespace game {

// A short "+N" where a zombie dies, rising and fading on the interface. The
// labels are made by the builder and reused oldest first, so a kill in play
// allocates nothing; a pop keeps to the point of the kill on the field, so
// it stays put when the view shakes.
class CoinPops : public platform::Behaviour {
 public:
  std::vector<platform::Text*> labels;
  float lifetime = 0.9f;   // seconds of game time
  float rise = 110.0f;     // canvas units over the whole life
  platform::Vector3 offset{0.0f, 1.6f, 0.0f};  // above the fallen zombie's feet

  // Canvas units risen and opacity after `age` seconds of a pop.
  static float Rise(float age, float lifetime, float rise);
  static float Alpha(float age, float lifetime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Pop(platform::Vector3 position, std::int32_t coins);

 private:
  struct Live {
    platform::Vector3 position;
    float age = 0.0f;
    bool active = false;
  };
  void Hide(std::size_t index);

  std::vector<Live> live_;
  std::size_t next_ = 0;
  // Reduce motion: the pops fade where the zombie fell, without rising.
  bool still_ = false;
};

}  // namespace game
