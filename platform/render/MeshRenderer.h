#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// A rigid mesh drawn with the materials of its Renderer.
class MeshRenderer : public Renderer {};

}  // namespace platform
