#pragma once

namespace platform {

class GameObject;
class Transform;

// Anything attached to a scene object. Plain data components (images, texts,
// cameras) derive from Behaviour instead when they need an enabled flag.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool IsDestroyRequested() const { return destroyRequested_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool destroyRequested_ = false;
};

}  // namespace platform
