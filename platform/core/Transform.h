#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// Chooses the axes that Translate and Rotate work in: the world's, or the object's own.
enum class Space { World, Self };

// Position, rotation and scale relative to the parent. World values are
// composed on the first read after a change up the chain and kept until the
// next. Every change and every composition takes the next number of one
// running count; kept values hold while they are newer than the
// transform's own last change and than its parent's kept values. So a
// change costs one number whatever hangs below it, moving a parent still
// moves its children for free, and a read checks numbers up the chain
// rather than composing it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  // Parent and children hold this object's address, so a copy would not be linked into the tree.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    Changed();
  }
  void SetLocalRotation(Quaternion value) {
    localRotation_ = value;
    Changed();
  }
  void SetLocalScale(Vector3 value) {
    localScale_ = value;
    Changed();
  }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const {
    Refresh();
    return worldPosition_;
  }
  Quaternion rotation() const {
    Refresh();
    return worldRotation_;
  }
  Vector3 lossyScale() const {
    Refresh();
    return worldScale_;
  }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetPosition(Vector3 value);
  void SetRotation(Quaternion value);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  // The axis vectors are rotated but not scaled, so they keep unit length whatever the object's
  // scale.
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Directions ignore position and scale; use TransformPoint for places.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  // The delta is in world units even in Self space, because only rotation is applied to it.
  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Keeps the world placement by default, as dragging an object under
  // another in a scene does; pass false to keep the local values instead.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // The index is not checked; it must lie in 0 to childCount() - 1.
  Transform* GetChild(int index) const { return children_[static_cast<std::size_t>(index)]; }
  // Refers to the live list. Reparenting a child while looping over it changes the list and
  // invalidates iterators, so copy it first.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  void Changed();
  void Refresh() const;

  static std::uint64_t clock_;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();
  // The world values as of the last read, and when they were composed;
  // when the local values or the parent last changed.
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_ = Vector3::one();
  mutable std::uint64_t composedAt_ = 0;
  std::uint64_t changedAt_ = 1;
};

}  // namespace platform
