#include "game/combat/HealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace game {

void HealthBar::OnDisable() { isLerping = false; }

// Most units stand at full health with their bars hidden; turning those
// every frame was most of the bars' cost in a crowd.
void HealthBar::LateUpdate() {
  if (healthBar && !healthBar->activeSelf()) return;
  FaceCamera();
}

void HealthBar::FaceCamera() {
  if (const platform::Camera* camera = platform::Camera::main()) {
    transform().SetRotation(camera->transform().rotation());
  }
}

void HealthBar::SetHealth(float health) {
  if (!gameObject().activeInHierarchy()) return;
  if (healthBar) {
    const bool show = health > 0.0f && health < 1.0f;
    // A bar shown now was not turned while hidden: it must not show the
    // way it faced before.
    if (show && !healthBar->activeSelf()) FaceCamera();
    healthBar->SetActive(show);
  }
  if (healthBarImage) Fill(*healthBarImage, health);
  _targetHealth = health;
  StartRoutine(SmoothHealth());
}

platform::Routine HealthBar::SmoothHealth() {
  if (isLerping || !smoothHealthBarImage) co_return;
  isLerping = true;
  while (true) {
    // Fills stop at 0 and 1; chasing an unclamped health past them would
    // never end.
    const float target = platform::Mathf::Clamp01(_targetHealth);
    const float fill = smoothHealthBarImage->fillAmount();
    if (platform::Mathf::Abs(fill - target) < platform::Mathf::Epsilon) {
      Fill(*smoothHealthBarImage, _targetHealth - kSmoothRestOffset);
      isLerping = false;
      co_return;
    }
    Fill(*smoothHealthBarImage,
         platform::Mathf::MoveTowards(fill, target, smoothSpeed * platform::Time::deltaTime()));
    co_await waitFrame;
  }
}

void HealthBar::Fill(platform::Image& image, float amount) {
  image.SetFillAmount(amount);
  platform::Transform& transform = image.transform();
  platform::Vector3 scale = transform.localScale();
  scale.x = image.fillAmount();
  transform.SetLocalScale(scale);
}

}  // namespace game
