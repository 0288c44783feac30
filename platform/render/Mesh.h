#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace platform {

// Triangles in an object's local space with a normal and a colour per
// vertex. The colours carry a low-poly figure's parts in one mesh; the
// renderer multiplies them with the material's "_Color".
//
// Triangles wind clockwise seen from their front, as the renderer culls.
// Renderers share a mesh through MeshFilter, so it is not changed once in
// use: build a new one instead.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<std::uint32_t> triangles;  // three vertex indices each

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // The arrays agree in length and every index names a vertex.
  bool IsValid() const;
  // The smallest and largest corner of the box around the vertices; both
  // zero for an empty mesh.
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
};

}  // namespace platform
