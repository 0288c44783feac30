#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

// Which mesh a MeshRenderer (or SkinnedMeshRenderer) on the same object
// draws. One mesh is shared by every object of a kind; swap the pointer to
// change the shape, never the mesh in place.
class MeshFilter : public Component {
 public:
  std::shared_ptr<const Mesh> sharedMesh;
};

}  // namespace platform
