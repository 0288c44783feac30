#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Check.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

// A remembered reference to a scene object or one of its components, kept
// as the object's handle and its world's serial. It resolves to nothing once
// the object is destroyed, begins a new life in a pool, loses the component,
// or its world ends; so it is safe to keep across frames and scene loads.
// It reads like the pointer it replaces. T may be an interface a component
// implements.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
  Ref(T* target) { Bind(target); }  // NOLINT: a field set from a pointer remembers it by handle
  Ref& operator=(T* target) {
    Bind(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Bind(nullptr);
    return *this;
  }

  T* get() const {
    if (!target_) return nullptr;
    World* world = World::Running(world_);
    GameObject* object = world ? world->scene().Resolve(object_) : nullptr;
    if (!object || object->IsDestroyRequested()) return nullptr;
    if constexpr (kWhole) {
      return target_;
    } else {
      // Where it was when bound, unless components were taken off since.
      const auto& components = object->components();
      if (slot_ < components.size() && components[slot_].get() == component_) {
        return component_->IsDestroyRequested() ? nullptr : target_;
      }
      for (const auto& component : components) {
        if (component.get() == component_) return component->IsDestroyRequested() ? nullptr : target_;
      }
      return nullptr;
    }
  }
  operator T*() const { return get(); }  // NOLINT: reads like a pointer
  T* operator->() const {
    T* target = get();
    LH_CHECK(target && "a reference used after its object went");
    return target;
  }
  T& operator*() const { return *operator->(); }

 private:
  // An object, or its transform, which lives exactly as long as it.
  static constexpr bool kWhole =
      std::is_same_v<std::remove_cv_t<T>, GameObject> || std::is_same_v<std::remove_cv_t<T>, Transform>;

  void Bind(T* target) {
    target_ = target;
    component_ = nullptr;
    slot_ = 0;
    object_ = {};
    world_ = 0;
    if (!target) return;
    GameObject* object = nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
      object = target;
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
      object = &target->gameObject();
    } else {
      if constexpr (std::is_base_of_v<Component, T>) {
        component_ = static_cast<const Component*>(target);
      } else {
        component_ = dynamic_cast<const Component*>(target);
      }
      LH_CHECK(component_ && "a reference to something that is no component");
      object = &component_->gameObject();
      const auto& components = object->components();
      while (slot_ < components.size() && components[slot_].get() != component_) ++slot_;
    }
    object_ = object->handle();
    world_ = object->scene().world().serial();
  }

  T* target_ = nullptr;
  const Component* component_ = nullptr;
  std::size_t slot_ = 0;
  ObjectHandle object_;
  std::uint64_t world_ = 0;
};

}  // namespace platform
