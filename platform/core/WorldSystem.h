#pragma once

namespace platform {

class GameObject;

// An engine facility the frame loop drives (input, physics, tweens, the
// navigation crowd, rendering). Each hook runs at its fixed place in the
// frame; see World::Tick.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void PollInput() {}
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  virtual void AfterUpdate(float /*deltaTime*/) {}
  virtual void AfterLateUpdate(float /*deltaTime*/) {}
  virtual void Render() {}
  // The object is about to be freed; drop any pointer to it or its parts.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

}  // namespace platform
