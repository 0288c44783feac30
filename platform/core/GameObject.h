/*
 * Holds the scene object and its component lookups. Adding a component records its concrete class
 * and its per-frame hooks while the type is still known, then passes ownership to the object and
 * reports it to the scene. The lookups ask ComponentCast about each component and walk up or down
 * through the transforms.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// Which per-frame hooks T implements: one it inherits unchanged from
// Behaviour names Behaviour's own member. A hook the check cannot see (not
// public) counts as implemented.
template <typename T>
constexpr std::uint8_t HooksOf() {
  // Starts with every hook set and clears the ones proved to be inherited, so a doubtful case
  // costs a needless call rather than a lost one.
  std::uint8_t hooks = kEveryFrameHook;
  // The type of &T::FixedUpdate names the class that declares the member: it is void
  // (Behaviour::*)() when nothing overrides it, and names the overriding class otherwise, even if
  // that is a base between T and Behaviour.
  if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; }) {
    hooks &= static_cast<std::uint8_t>(~kFixedUpdateHook);
  }
  if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; }) {
    hooks &= static_cast<std::uint8_t>(~kUpdateHook);
  }
  if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; }) {
    hooks &= static_cast<std::uint8_t>(~kLateUpdateHook);
  }
  return hooks;
}

// A scene object: a name, an active flag, a transform in the hierarchy and
// the components it owns. Create them through Scene, never directly.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, ObjectHandle handle);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  ObjectHandle handle() const { return handle_; }

  int layer = 0;
  std::string tag;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool IsDestroyRequested() const { return destroyRequested_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    // The class record and the hooks must be in place before Attach, which hands the component to
    // the scene. T is known only here; afterwards the component is held as a plain Component.
    static_cast<Component&>(added).class_ = &ComponentClassOf<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour&>(added).hooks_ = HooksOf<T>();
    Attach(std::move(component));
    // Stays valid as more components are added: the vector holds pointers, so growing it doesn't
    // move the component.
    return added;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (component->IsDestroyRequested()) continue;
      if (T* match = ComponentCast<T>(component.get())) return match;
    }
    return nullptr;
  }

  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Unless inactive objects are included, an inactive one ends the search of its whole branch,
    // since nothing below it can be active.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    // Depth first: one child's entire subtree is searched before the next child is looked at.
    for (const Transform* child : transform_.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <typename T>
  T* GetComponentInParent() const {
    // Begins with this object itself, so the nearest match upwards wins; whether the objects are
    // active plays no part.
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Appends to out without clearing it, parents before their children, so one list can gather
  // several searches.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : components_) {
      if (T* match = ComponentCast<T>(component.get())) out.push_back(match);
    }
    for (const Transform* child : transform_.children()) {
      child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  // Runs the enable or disable cascade when this object's place in the
  // hierarchy changed whether it is active.
  void OnHierarchyActivationChanged(bool wasActiveInHierarchy);
  void Activate();
  void Deactivate();

  Scene* scene_;
  std::string name_;
  ObjectHandle handle_;
  Transform transform_;
  // Declared after the transform and the name, so the components are destroyed first, while both
  // still exist.
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;
};

}  // namespace platform
