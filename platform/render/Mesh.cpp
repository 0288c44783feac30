/*
 * Checks that a mesh's arrays fit together and measures its box by walking the vertices on each
 * call.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace platform {

bool Mesh::IsValid() const {
  // Whole triangles are required too; an empty mesh passes.
  if (normals.size() != vertices.size() || colors.size() != vertices.size() || triangles.size() % 3 != 0) return false;
  return std::all_of(triangles.begin(), triangles.end(),
                     [this](std::uint32_t index) { return index < vertices.size(); });
}

Vector3 Mesh::boundsMin() const {
  if (vertices.empty()) return Vector3::zero();
  // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
  // lies away from it.
  Vector3 low = vertices.front();
  for (const Vector3& vertex : vertices) low = Vector3::Min(low, vertex);
  return low;
}

Vector3 Mesh::boundsMax() const {
  if (vertices.empty()) return Vector3::zero();
  Vector3 high = vertices.front();
  for (const Vector3& vertex : vertices) high = Vector3::Max(high, vertex);
  return high;
}

}  // namespace platform
