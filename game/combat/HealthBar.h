#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace game {

// The bar above a unit: a main fill that jumps to the health at once and a
// second fill that trails behind it. Shown only while the unit is partly
// damaged, and kept turned to the camera while shown. Each fill image's object is
// stretched in x to its fill amount, so a mesh on it shows the bar in 3D.
class HealthBar : public platform::Behaviour {
 public:
  float timer = 0.0f;
  // Holds both bars.
  platform::GameObject* healthBar = nullptr;
  platform::Image* healthBarImage = nullptr;
  platform::Image* smoothHealthBarImage = nullptr;
  // Fill amount per second of the trailing bar.
  float smoothSpeed = 0.5f;
  const platform::EndOfFrame waitFrame{};
  float _targetHealth = 0.0f;
  bool isLerping = false;

  // Where the trailing bar settles, below the health it chased.
  static constexpr float kSmoothRestOffset = 0.05f;

  // Lets a bar whose unit was pooled mid-smoothing smooth again next life.
  void OnDisable() override;
  void LateUpdate() override;

  // A fraction 0..1 of full health. Ignored while the bar is not active in
  // the scene.
  void SetHealth(float health);

 private:
  platform::Routine SmoothHealth();
  void FaceCamera();
  // Sets an image's fill and stretches its object in x to match, which is
  // how the bar shows in the world.
  static void Fill(platform::Image& image, float amount);
};

}  // namespace game
