#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

namespace platform {
class GameObject;
}

namespace game {

// The fast-forward of the in-play header: game time runs twice as fast
// while it is on and a wave is played. It is off at every start and never
// stored; between waves the choice is kept but time runs at 1, so the
// result pages and their delays keep their pace. A pause wins: while
// PauseMenu holds time at 0, a change here waits for the resume. The last
// instance made is the one read; without one, play runs at 1.
class GameSpeed : public platform::Behaviour {
 public:
  static constexpr float kFastScale = 2.0f;
  static inline platform::InstanceSlot<GameSpeed> Instance;

  // Shown while the fast-forward is on.
  platform::GameObject* fastLook = nullptr;
  bool fast = false;

  // The time scale play should run at now, pause aside.
  static float PlayScale();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // The header button's click.
  void Toggle();

 private:
  void Apply() const;
};

}  // namespace game
