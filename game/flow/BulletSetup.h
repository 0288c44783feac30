#pragma once

namespace platform {
class Scene;
}  // namespace platform

namespace game {

class BulletManager;

// Puts the bullet manager into the game scene with one pool per bullet kind,
// made from BulletTemplates (which must be registered first).
class BulletSetup {
 public:
  static BulletManager& Build(platform::Scene& scene);
};

}  // namespace game
