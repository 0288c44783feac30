#pragma once

#include <memory>
#include <unordered_map>

#include "platform/core/Vector3.h"

namespace platform {

struct Mesh;

// The GPU copies of the meshes in use: uploaded the first time a renderer
// draws one, freed once every MeshFilter has let go of it. Meshes do not
// change after they are shared, so a copy never needs refreshing. The
// buffers of a live mesh stay at one address until it is freed. Each mesh
// is uploaded twice, welded (MeshWeld): lit, and as positions alone for the
// shadow pass.
class GlMeshCache {
 public:
  struct Arrays {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
  };
  struct Buffers {
    Arrays lit;
    Arrays shadow;
    int indexCount = 0;  // the same in both; 0 for a mesh that cannot be drawn
    Vector3 boundsMin;   // of the mesh, in its own space
    Vector3 boundsMax;
  };

  // Off, meshes go up as they were built, every triangle with corners of
  // its own: the render bench's measure of what welding saves.
  explicit GlMeshCache(bool weld = true) : weld_(weld) {}
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  const Buffers& Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes nobody holds any more.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    Buffers buffers;
  };

  Buffers Upload(const Mesh& mesh) const;
  static void Free(Buffers& buffers);

  bool weld_;
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace platform
