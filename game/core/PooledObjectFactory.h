#pragma once

#include <string_view>

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace game {

// Makes the objects the pools keep. A pooled object is copied from its
// template and put away inactive before it ever wakes, so its first
// OnEnable is its first spawn: a coin that returned itself on a start-up
// OnDisable would be queued twice. Its colliders' bodies are built then too
// (PhysicsSystem::Prepare), so its first spawn builds nothing in play.
class PooledObjectFactory {
 public:
  // nullptr, with the scene's error logged, for an unknown template.
  static platform::GameObject* CreateInactive(platform::Scene& scene, std::string_view templateName,
                                              platform::Transform* parent = nullptr);
};

}  // namespace game
