#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class Base;

// A base's loaded shots as a row of pips over it, on the interface. Its
// object is the base's reload display (the base shows it while a soldier
// stands there); each frame it is put over the base and the pips follow
// the loaded count. Shots past the last pip are counted on the label.
class ShotPips : public platform::Behaviour {
 public:
  Base* base = nullptr;
  std::vector<platform::GameObject*> pips;
  platform::Text* overflow = nullptr;
  // From the base's origin to the point the display stands on.
  platform::Vector3 offset{0.0f, 0.0f, 0.0f};

  struct Shown {
    std::int32_t pips = 0;
    std::int32_t overflow = 0;  // shots no pip stands for
    bool operator==(const Shown&) const = default;
  };
  static Shown For(std::int32_t loaded, std::int32_t pipCount);

  void LateUpdate() override;

 private:
  Shown shown_{-1, -1};
};

}  // namespace game
