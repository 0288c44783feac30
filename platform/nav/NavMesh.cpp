#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"

namespace platform {

namespace {

// A power of two, so cell boundaries fall on exact floats.
constexpr float kCellHeight = 0.125f;
// The ground is flat; the climb only has to absorb the voxel rounding.
constexpr float kMaxClimb = 0.3f;
// Heightfield bounds below and above the ground plane; whole cells.
constexpr float kFloorDepth = 1.0f;
constexpr float kCeilingHeight = 1.0f;
// Larger grids are better served by a coarser cell than by one huge tile.
constexpr int kMaxCellsPerSide = 4096;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 2048;
// How far from the mesh a ray may start and still be taken onto it.
constexpr float kRaySnapHalfExtents[3] = {1.0f, 2.0f, 1.0f};

template <typename T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* object) const { Free(object); }
};
template <typename T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastFree<T, Free>>;

// Keeps Recast's last error line so a failed stage can say why.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& lastError() const { return lastError_; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<std::size_t>(length));
  }

 private:
  std::string lastError_;
};

template <typename... Args>
std::string Describe(std::string_view pattern, const Args&... args) {
  return FormatText(pattern, {ToLogText(args)...});
}

bool AllFinite(const NavMeshLayout& layout, const NavMeshBuildSettings& settings) {
  bool finite = std::isfinite(layout.minX) && std::isfinite(layout.maxX) && std::isfinite(layout.minZ) &&
                std::isfinite(layout.maxZ) && std::isfinite(settings.cellSize) &&
                std::isfinite(settings.agentRadius) && std::isfinite(settings.agentHeight);
  for (const NavMeshLayout::Box& box : layout.obstacles) {
    for (int axis = 0; axis < 3; ++axis) {
      finite = finite && std::isfinite(box.center[axis]) && std::isfinite(box.halfExtents[axis]);
    }
    finite = finite && std::isfinite(box.yawDegrees);
  }
  for (const NavMeshLayout::Zone& zone : layout.zones) {
    finite = finite && std::isfinite(zone.minX) && std::isfinite(zone.maxX) && std::isfinite(zone.minZ) &&
             std::isfinite(zone.maxZ);
  }
  return finite;
}

std::string Validate(const NavMeshLayout& layout, const NavMeshBuildSettings& settings) {
  if (!AllFinite(layout, settings)) return "a layout or settings value is not a finite number";
  if (!(layout.minX < layout.maxX)) {
    return Describe("the ground rectangle is empty: minX {0} is not below maxX {1}", layout.minX, layout.maxX);
  }
  if (!(layout.minZ < layout.maxZ)) {
    return Describe("the ground rectangle is empty: minZ {0} is not below maxZ {1}", layout.minZ, layout.maxZ);
  }
  if (settings.cellSize <= 0.0f) return Describe("the cell size {0} is not positive", settings.cellSize);
  if (settings.agentRadius < 0.0f) return Describe("the agent radius {0} is negative", settings.agentRadius);
  if (settings.agentHeight <= 0.0f) return Describe("the agent height {0} is not positive", settings.agentHeight);
  for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
    const Vector3 half = layout.obstacles[i].halfExtents;
    if (half.x <= 0.0f || half.z <= 0.0f || half.y < 0.0f) {
      return Describe("obstacle {0} has an empty box: half extents ({1}, {2}, {3})", i, half.x, half.y, half.z);
    }
  }
  for (std::size_t i = 0; i < layout.zones.size(); ++i) {
    const NavMeshLayout::Zone& zone = layout.zones[i];
    if (zone.area < 1 || zone.area > NavMeshLayout::kMaxArea) {
      return Describe("zone {0} has area {1}, outside 1 to {2}", i, zone.area, NavMeshLayout::kMaxArea);
    }
    if (!(zone.minX < zone.maxX) || !(zone.minZ < zone.maxZ)) {
      return Describe("zone {0} is empty: x {1} to {2}, z {3} to {4}", i, zone.minX, zone.maxX, zone.minZ, zone.maxZ);
    }
  }
  return {};
}

// Recast's area ids: the open ground keeps its walkable id, a zone's area
// is its own id; Detour filters on the polygon flags, one bit per area.
unsigned short AreaFlags(unsigned char recastArea) {
  const int area = recastArea == RC_WALKABLE_AREA ? 0 : recastArea;
  return static_cast<unsigned short>(1u << area);
}

// Relabels the walkable cells of the zone; cut-out cells stay cut out.
void MarkZone(rcContext& context, const NavMeshLayout::Zone& zone, rcCompactHeightfield& field) {
  const float bottom[3] = {zone.minX, -kFloorDepth, zone.minZ};
  const float top[3] = {zone.maxX, kCeilingHeight, zone.maxZ};
  rcMarkBoxArea(&context, bottom, top, static_cast<unsigned char>(zone.area), field);
}

// Cuts the box's footprint out of the open ground. Done before the erosion
// by the agent radius, so that the radius keeps agents off the box as well
// as off the edges of the field.
void MarkObstacle(rcContext& context, const NavMeshLayout::Box& box, rcCompactHeightfield& field) {
  const Quaternion yaw = Quaternion::Euler(0.0f, box.yawDegrees, 0.0f);
  const Vector3 h = box.halfExtents;
  const std::array<Vector3, 4> corners = {Vector3{-h.x, 0.0f, -h.z}, Vector3{h.x, 0.0f, -h.z},
                                          Vector3{h.x, 0.0f, h.z}, Vector3{-h.x, 0.0f, h.z}};
  std::array<float, 12> vertices{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector3 corner = box.center + yaw * corners[i];
    vertices[i * 3] = corner.x;
    vertices[i * 3 + 1] = box.center.y;
    vertices[i * 3 + 2] = corner.z;
  }
  // One cell of slack each way, so a box resting exactly on the ground
  // still meets the ground's voxels.
  const float bottom = box.center.y - h.y - kCellHeight;
  const float top = box.center.y + h.y + kCellHeight;
  rcMarkConvexPolyArea(&context, vertices.data(), 4, bottom, top, RC_NULL_AREA, field);
}

dtQueryFilter AreaFilter(NavAreaMask areas) {
  dtQueryFilter filter;
  filter.setIncludeFlags(areas);
  return filter;
}

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshLayout& layout, const NavMeshBuildSettings& settings,
                                        std::string* error) {
  const auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return std::unique_ptr<NavMesh>();
  };
  if (std::string problem = Validate(layout, settings); !problem.empty()) return fail(std::move(problem));

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = kCellHeight;
  config.bmin[0] = layout.minX;
  config.bmin[1] = -kFloorDepth;
  config.bmin[2] = layout.minZ;
  config.bmax[0] = layout.maxX;
  config.bmax[1] = kCeilingHeight;
  config.bmax[2] = layout.maxZ;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  if (config.width > kMaxCellsPerSide || config.height > kMaxCellsPerSide) {
    return fail(Describe("the ground needs {0} by {1} cells, more than {2} a side; use a larger cell size",
                         config.width, config.height, kMaxCellsPerSide));
  }
  config.walkableSlopeAngle = 45.0f;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(kMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Recast's customary values: edges up to 12 units, outlines within 1.3
  // cells of the voxels, specks under 8 x 8 cells dropped and regions under
  // 20 x 20 merged into a neighbour.
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = kMaxVertsPerPoly;
  config.detailSampleDist = config.cs * 6.0f;
  config.detailSampleMaxError = config.ch;
  if (config.walkableRadius >= 255) {
    return fail(Describe("the agent radius {0} spans more than 254 cells of {1}", settings.agentRadius, config.cs));
  }

  BuildContext context;
  const auto stageFailed = [&](std::string_view stage) {
    return fail(Describe("Recast could not {0}: {1}", stage, context.lastError()));
  };

  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return stageFailed("make the heightfield");
  }
  // Recast puts a walkable surface at the top of its voxel, rounded up to
  // the next cell boundary; ground laid half a cell low comes out exactly at
  // y = 0, where the level's objects stand.
  const float y = -0.5f * kCellHeight;
  const float ground[12] = {layout.minX, y, layout.minZ, layout.maxX, y, layout.minZ,
                            layout.maxX, y, layout.maxZ, layout.minX, y, layout.maxZ};
  const int triangles[6] = {0, 2, 1, 0, 3, 2};
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&context, ground, 4, triangles, areas, 2, *solid, config.walkableClimb)) {
    return stageFailed("rasterize the ground");
  }

  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open)) {
    return stageFailed("compact the heightfield");
  }
  solid.reset();
  for (const NavMeshLayout::Box& box : layout.obstacles) MarkObstacle(context, box, *open);
  if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *open)) {
    return stageFailed("erode the walkable area");
  }
  // After the erosion, which only looks at what is walkable at all: the
  // border between two areas keeps agents of both right up to it.
  for (const NavMeshLayout::Zone& zone : layout.zones) MarkZone(context, zone, *open);
  if (!rcBuildDistanceField(&context, *open)) return stageFailed("build the distance field");
  if (!rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea)) {
    return stageFailed("build the regions");
  }

  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *open, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return stageFailed("trace the contours");
  }
  RecastPtr<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
    return stageFailed("build the polygons");
  }
  if (polygons->npolys == 0) {
    return fail("nothing walkable is left once the obstacles and the agent radius are cut out");
  }
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *open, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return stageFailed("build the height detail");
  }
  for (int i = 0; i < polygons->npolys; ++i) {
    polygons->flags[i] = AreaFlags(polygons->areas[i]);
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = kMaxClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    return fail(Describe("Detour could not pack {0} polygons and {1} vertices into one tile", polygons->npolys,
                         polygons->nverts));
  }

  std::unique_ptr<NavMesh> mesh(new NavMesh());
  mesh->mesh_.reset(dtAllocNavMesh());
  if (!mesh->mesh_) {
    dtFree(data);
    return fail("Detour could not allocate the mesh");
  }
  // From here the mesh owns the tile data and frees it with itself.
  if (const dtStatus status = mesh->mesh_->init(data, dataSize, DT_TILE_FREE_DATA); dtStatusFailed(status)) {
    dtFree(data);
    return fail(Describe("Detour could not load the tile (status {0})", status));
  }
  mesh->query_.reset(dtAllocNavMeshQuery());
  if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), kQueryNodes))) {
    return fail("Detour could not set up queries on the mesh");
  }
  mesh->settings_ = settings;
  mesh->polygonCount_ = polygons->npolys;
  return mesh;
}

std::optional<Vector3> NavMesh::FindNearestPoint(Vector3 point, Vector3 halfExtents, NavAreaMask areas) const {
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  const dtQueryFilter filter = AreaFilter(areas);
  dtPolyRef ref = 0;
  float nearest[3] = {};
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0) {
    return std::nullopt;
  }
  return Vector3{nearest[0], nearest[1], nearest[2]};
}

NavMesh::RaycastHit NavMesh::Raycast(Vector3 from, Vector3 to) const {
  const dtQueryFilter filter = AreaFilter(NavMeshLayout::kAllAreas);
  const float center[3] = {from.x, from.y, from.z};
  dtPolyRef startRef = 0;
  float start[3] = {};
  if (dtStatusFailed(query_->findNearestPoly(center, kRaySnapHalfExtents, &filter, &startRef, start)) ||
      startRef == 0) {
    return {true, from, Vector3::zero()};
  }
  const float end[3] = {to.x, start[1], to.z};
  float t = 0.0f;
  float normal[3] = {};
  std::array<dtPolyRef, 64> visited{};
  int visitedCount = 0;
  if (dtStatusFailed(query_->raycast(startRef, start, end, &filter, &t, normal, visited.data(),
                                     &visitedCount, static_cast<int>(visited.size())))) {
    return {true, Vector3{start[0], start[1], start[2]}, Vector3::zero()};
  }
  if (t >= 1.0f) return {false, Vector3{end[0], end[1], end[2]}, Vector3::zero()};
  const Vector3 origin{start[0], start[1], start[2]};
  return {true, origin + (Vector3{end[0], end[1], end[2]} - origin) * t, Vector3{normal[0], normal[1], normal[2]}};
}

}  // namespace platform
