#pragma once

#include <type_traits>

#include "platform/core/ComponentClass.h"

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
  // The concrete class it was added as; nullptr for one made elsewhere.
  ComponentClass* componentClass() const { return class_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  ComponentClass* class_ = nullptr;
  bool destroyRequested_ = false;
};

// A class the lookup may reach from a Component pointer by static_cast: not
// through a virtual or an ambiguous base.
template <typename T>
concept ReachableFromComponent = std::is_base_of_v<Component, T> && requires(Component* c) { static_cast<T*>(c); };

// The same answer as dynamic_cast<T*>(component): RTTI is asked once per
// concrete class and T, and afterwards the class's answer is read back.
template <typename T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else if constexpr (ReachableFromComponent<T>) {
    ComponentClass* owner = component ? component->componentClass() : nullptr;
    if (!owner) return dynamic_cast<T*>(component);
    const ComponentTypeId asked = ComponentTypeIdOf<std::remove_cv_t<T>>();
    if (owner->id() == asked) return static_cast<T*>(component);
    switch (owner->Find(asked)) {
      case ComponentClass::Answer::Yes:
        return static_cast<T*>(component);
      case ComponentClass::Answer::No:
        return nullptr;
      case ComponentClass::Answer::Unknown:
        break;
    }
    T* found = dynamic_cast<T*>(component);
    owner->Remember(asked, found != nullptr);
    return found;
  } else {
    // Interfaces beside Component (a cross-cast) keep asking RTTI.
    return dynamic_cast<T*>(component);
  }
}

}  // namespace platform
