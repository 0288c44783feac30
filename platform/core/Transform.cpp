/*
 * Derives world position, rotation and scale from the local values and keeps them until they are
 * out of date. Changes and compositions take stamps from one shared counter, and Refresh compares
 * those stamps along the parent chain, so a change need not visit the children. World-space
 * setters convert their target into the parent's space and store it as a local value.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// An axis with zero scale gives 0 instead of infinity or NaN: (6, 4, 5) divided by (2, 0, 1) is
// (3, 0, 5).
Vector3 SafeDivide(Vector3 v, Vector3 scale) {
  return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f,
          scale.z != 0.0f ? v.z / scale.z : 0.0f};
}

}  // namespace

Transform& Component::transform() const { return gameObject_->transform(); }

// One count for every transform of the program: only its order matters.
std::uint64_t Transform::clock_ = 1;

void Transform::Changed() { changedAt_ = ++clock_; }

// Parents first, so the parent's kept values are current before the check.
// The same arithmetic, in the same order, as composing the chain anew.
void Transform::Refresh() const {
  if (parent_) {
    parent_->Refresh();
    // Suppose the child was composed at 9 and its parent changes at 11. The parent recomposes at
    // 12, 9 is not above 12, and the child recomposes at 13.
    if (composedAt_ > changedAt_ && composedAt_ > parent_->composedAt_) return;
    worldPosition_ =
        parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    if (composedAt_ > changedAt_) return;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  composedAt_ = ++clock_;
}

void Transform::SetPosition(Vector3 value) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order. At position 10 with scale 2 and no rotation, world x
  // 14 gives local 2.
  return SafeDivide(Quaternion::Inverse(rotation()) * (world - position()), lossyScale());
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A transform cannot go under itself or a descendant; such a loop would make Refresh recurse
  // forever.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values and activity must be read before the links change.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = gameObject_->activeInHierarchy();

  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    SetLocalScale(parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale);
  }
  gameObject_->OnHierarchyActivationChanged(wasActive);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Changed();
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace platform
