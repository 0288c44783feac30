#pragma once

#include "platform/core/GameObject.h"

namespace game {

// A manager kept across scene loads is built by the scene's first load
// only: a later load hands the kept one the new scene's wiring instead of
// building a duplicate that would destroy itself, leaving the scene wired to
// the duplicate.
template <typename T>
T& KeptComponent(platform::GameObject& object) {
  if (T* kept = object.GetComponent<T>()) return *kept;
  return object.AddComponent<T>();
}

}  // namespace game
