/*
 * Switches objects on and off through the hierarchy and hands newly added components to their
 * scene. A flip of the own flag starts a cascade just when it changes whether the object is active
 * through its ancestors. The cascade takes the object's own behaviours first, then descends into
 * its children.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name, ObjectHandle handle)
    : scene_(&scene), name_(std::move(name)), handle_(handle), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  // Read before the flag flips, because the cascade is decided by comparing the two states: under
  // an inactive parent both are false and nothing runs.
  const bool was = activeInHierarchy();
  activeSelf_ = value;
  OnHierarchyActivationChanged(was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // A component added to an object already marked for destruction starts out marked too, so
  // GetComponent skips it.
  component->destroyRequested_ = destroyRequested_;
  Component& attached = *component;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(attached);
}

void GameObject::OnHierarchyActivationChanged(bool wasActiveInHierarchy) {
  if (scene_->building()) return;
  const bool now = activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  if (now) {
    Activate();
  } else {
    Deactivate();
  }
}

// Both cascades walk by index and re-check the state before each call: a
// handler may add components, re-parent children or flip activation back.
void GameObject::Activate() {
  for (std::size_t i = 0; i < components_.size() && activeInHierarchy(); ++i) {
    if (auto* behaviour = ComponentCast<Behaviour>(components_[i].get())) scene_->RunAwakeAndEnable(*behaviour);
  }
  const auto& children = transform_.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    // A child switched off by its own flag stays off, and the whole subtree below it is left
    // alone.
    if (child.activeInHierarchy()) child.Activate();
  }
}

void GameObject::Deactivate() {
  for (std::size_t i = 0; i < components_.size() && !activeInHierarchy(); ++i) {
    if (auto* behaviour = ComponentCast<Behaviour>(components_[i].get())) {
      scene_->RunDisable(*behaviour);
      scene_->world().routines().StopAll(behaviour);
    }
  }
  const auto& children = transform_.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    // A child whose own flag is off was inactive before this change, so it has nothing to disable.
    if (child.activeSelf_ && !child.activeInHierarchy()) child.Deactivate();
  }
}

}  // namespace platform
