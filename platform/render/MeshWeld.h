#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace platform {

// A mesh as the GPU is handed it. The builders give every triangle corners
// of its own, and a software rasterizer shades each vertex it is handed once
// per drawn copy, so corners that cannot look different are merged first:
// lit, the corners of one flat face (same position, normal and colour);
// for the shadow, which reads positions alone, every triangle meeting at a
// point. A box goes from 36 vertices to 24 lit and 8 for its shadow. The
// triangles stay the same, in the same order and winding.
class MeshWeld {
 public:
  struct Outline {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;
  };

  // Normals closer than this per axis count as one: the two halves of a
  // flat quad work theirs out from different corners.
  static constexpr float kNormalTolerance = 1e-4f;

  static Mesh Lit(const Mesh& mesh);
  static Outline Shadow(const Mesh& mesh);
};

}  // namespace platform
