#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// A mesh deformed by its animator's bones, drawn with the materials of its
// Renderer.
class SkinnedMeshRenderer : public Renderer {};

}  // namespace platform
