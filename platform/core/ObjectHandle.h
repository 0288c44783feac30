#pragma once

#include <cstdint>

namespace platform {

// A checked reference to a scene object: the slot index plus the generation
// the slot had when the object was made. A handle to a destroyed object
// resolves to nothing instead of dangling.
struct ObjectHandle {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return index == UINT32_MAX; }
  friend constexpr bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace platform
