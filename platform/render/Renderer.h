#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace platform {

// What a drawn object shows: its material instances, one per sub-mesh. The
// instances belong to this renderer, so changing one tints only this object.
// Fill `materials` while building the object; code may keep pointers to its
// entries, so the list is not resized afterwards.
class Renderer : public Behaviour {
 public:
  std::vector<Material> materials;
  // Off for things that float in the air without a body, such as health bars.
  bool castShadows = true;
};

}  // namespace platform
