/*
 * Answers each static call by looking up the current world's InputSystem afresh and passing the
 * question on. Nothing is cached, so a change of world takes effect at the next call. When the
 * lookup gives null, a query returns its idle value instead of failing.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

// Null covers both a missing world and a world whose input system was not added yet. Unlike
// InputSystem::Of, a query made through here does not add one.
const InputSystem* Current() {
  const World* world = World::TryCurrent();
  return world ? world->GetSystem<InputSystem>() : nullptr;
}

}  // namespace

bool Input::GetMouseButton(int button) {
  const InputSystem* input = Current();
  return input && input->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* input = Current();
  return input && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* input = Current();
  return input && input->GetMouseButtonUp(button);
}

Vector3 Input::mousePosition() {
  const InputSystem* input = Current();
  return input ? input->mousePosition() : Vector3::zero();
}

Vector2 Input::mouseScrollDelta() {
  const InputSystem* input = Current();
  return input ? input->mouseScrollDelta() : Vector2::zero();
}

int Input::touchCount() {
  const InputSystem* input = Current();
  return input ? input->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  if (const InputSystem* input = Current()) return input->GetTouch(index);
  // Without a system there are 0 touches, so whatever the index it is out of range and gets the
  // same error text as in InputSystem::GetTouch.
  Log::Error("Touch index {0} is out of range: {1} touches", index, 0);
  return {};
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* input = Current();
  return input && input->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* input = Current();
  return input && input->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* input = Current();
  return input && input->GetKeyUp(key);
}

bool Input::IsPointerOverUI() {
  const InputSystem* input = Current();
  return input && input->IsPointerOverUI();
}

}  // namespace platform
