#pragma once

#include "platform/core/Component.h"

namespace platform {

class Material;

// How a ParticleSystem on the same object is drawn. Without a material the
// renderer uses its plain particle look tinted by the start colour.
class ParticleSystemRenderer : public Component {
 public:
  const Material* sharedMaterial = nullptr;
};

}  // namespace platform
