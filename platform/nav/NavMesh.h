#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshLayout.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

// The walkable surface of one level: a single-tile Detour mesh built with
// Recast from a layout. Queries are const and allocate nothing.
class NavMesh {
 public:
  struct RaycastHit {
    bool blocked = false;  // an edge of the mesh stopped the ray short of its end
    Vector3 position;      // where the ray stopped: the end point when not blocked
    Vector3 normal;        // of the edge that stopped it; zero when not blocked
  };

  // nullptr with *error set when the layout or settings cannot make a mesh
  // (an empty rectangle, a degenerate box, nothing walkable left).
  static std::unique_ptr<NavMesh> Build(const NavMeshLayout& layout, const NavMeshBuildSettings& settings,
                                        std::string* error);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The closest point of the mesh's areas in `areas` to `point` within the
  // box of these half extents around it; nullopt when the box holds no part
  // of them.
  std::optional<Vector3> FindNearestPoint(Vector3 point, Vector3 halfExtents,
                                          NavAreaMask areas = NavMeshLayout::kAllAreas) const;
  // Walks the surface in a straight line from `from` (taken to the nearest
  // point of the mesh) towards `to`, as seen from above.
  RaycastHit Raycast(Vector3 from, Vector3 to) const;

  int polygonCount() const { return polygonCount_; }
  const NavMeshBuildSettings& settings() const { return settings_; }

  // For the crowd, which steers over the same mesh.
  dtNavMesh& detourMesh() const { return *mesh_; }
  const dtNavMeshQuery& detourQuery() const { return *query_; }

 private:
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };

  NavMesh() = default;

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  NavMeshBuildSettings settings_;
  int polygonCount_ = 0;
};

}  // namespace platform
