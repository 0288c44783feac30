/*
 * Lays a grid over a rectangle of ground and works out, per cell, whether it lies on the
 * navigation mesh and how to walk from it to the goal line. Build runs three passes over one cell
 * array, and their order matters: the mesh samples decide where the shortest-path search may go,
 * and the directions are read off the finished distances. Queries afterwards are lookups through
 * IndexAt and never touch the mesh.
 */
#include "platform/nav/LaneFlowField.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "platform/core/Mathf.h"
#include "platform/nav/NavMesh.h"

namespace platform {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();
// A cell centre this close to the mesh (as seen from above) stands on it.
constexpr float kOnMeshSqr = 1e-4f;
// Reach of the mesh search above and below y = 0.
constexpr float kSampleHeight = 2.0f;

struct Step {
  int dx;
  int dz;
  float length;
};
constexpr float kDiagonal = 1.41421356f;
constexpr Step kSteps[] = {{1, 0, 1.0f},       {-1, 0, 1.0f},       {0, 1, 1.0f},        {0, -1, 1.0f},
                           {1, 1, kDiagonal}, {1, -1, kDiagonal}, {-1, 1, kDiagonal}, {-1, -1, kDiagonal}};

}  // namespace

void LaneFlowField::Build(const NavMesh& mesh, float minX, float maxX, float minZ, float maxZ, const LaneGoal& goal) {
  goal_ = goal;
  const float spanX = Mathf::Max(maxX - minX, 0.0f);
  const float spanZ = Mathf::Max(maxZ - minZ, 0.0f);
  // A large field shares its area among kMaxCells: 100 by 100 units would allow 0.2 and stays at
  // 0.25, while 200 by 200 gives sqrt(40000 / 250000) = 0.4.
  cell_ = Mathf::Max(kCellSize, std::sqrt(spanX * spanZ / static_cast<float>(kMaxCells)));
  minX_ = minX;
  minZ_ = minZ;
  // At least one cell each way, even for an empty rectangle, since a width of 0 means not built.
  width_ = Mathf::Max(1, static_cast<int>(std::ceil(spanX / cell_)));
  depth_ = Mathf::Max(1, static_cast<int>(std::ceil(spanZ / cell_)));
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
  cells_.assign(cells, Cell{kUnreached});
  SampleMesh(mesh);
  SpreadDistances();
  PointDirections();
}

void LaneFlowField::SampleMesh(const NavMesh& mesh) {
  const Vector3 extents{cell_ * 0.5f, kSampleHeight, cell_ * 0.5f};
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      const Vector3 centre{minX_ + (static_cast<float>(x) + 0.5f) * cell_, 0.0f,
                           minZ_ + (static_cast<float>(z) + 0.5f) * cell_};
      const std::optional<Vector3> spot = mesh.FindNearestPoint(centre, extents, goal_.areas);
      if (!spot) continue;
      const float dx = spot->x - centre.x;
      const float dz = spot->z - centre.z;
      // The nearest point may only touch the cell's edge; the centre itself must lie within 0.01
      // units, as the constant is squared.
      if (dx * dx + dz * dz > kOnMeshSqr) continue;
      const std::size_t index = static_cast<std::size_t>(z * width_ + x);
      cells_[index].walkable = true;
      cells_[index].height = spot->y;
    }
  }
}

// Dijkstra from every walkable cell on or past the goal line, over the
// eight neighbours; a diagonal step needs both cells beside it walkable, so
// no walk cuts an obstacle's corner.
void LaneFlowField::SpreadDistances() {
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (int z = 0; z < depth_; ++z) {
    const float centreZ = minZ_ + (static_cast<float>(z) + 0.5f) * cell_;
    // Cells up to one cell short of the line are starts too: with heading -1, goalZ 0 and cells of
    // 0.25, a centre at z 0.125 counts and one at 0.375 does not.
    const bool reached = (centreZ - goal_.goalZ) * goal_.heading >= -cell_;
    if (!reached) continue;
    for (int x = 0; x < width_; ++x) {
      const int index = z * width_ + x;
      if (!cells_[static_cast<std::size_t>(index)].walkable) continue;
      cells_[static_cast<std::size_t>(index)].distance = 0.0f;
      open.push({0.0f, index});
    }
  }
  auto walkable = [this](int x, int z) {
    return x >= 0 && z >= 0 && x < width_ && z < depth_ && cells_[static_cast<std::size_t>(z * width_ + x)].walkable;
  };
  while (!open.empty()) {
    const auto [distance, index] = open.top();
    open.pop();
    // A shorter way pushes the cell again instead of changing its queued entry, so the longer,
    // outdated entry is dropped here.
    if (distance > cells_[static_cast<std::size_t>(index)].distance) continue;
    const int x = index % width_;
    const int z = index / width_;
    for (const Step& step : kSteps) {
      const int nx = x + step.dx;
      const int nz = z + step.dz;
      if (!walkable(nx, nz)) continue;
      if (step.dx != 0 && step.dz != 0 && !(walkable(x + step.dx, z) && walkable(x, z + step.dz))) continue;
      const int next = nz * width_ + nx;
      const float through = distance + step.length * cell_;
      if (through >= cells_[static_cast<std::size_t>(next)].distance) continue;
      cells_[static_cast<std::size_t>(next)].distance = through;
      open.push({through, next});
    }
  }
}

// Each cell points along the fall of the distance to its neighbours,
// weighted by how much each one is nearer, which smooths the eight fixed
// directions into the way round an obstacle.
void LaneFlowField::PointDirections() {
  for (int z = 0; z < depth_; ++z) {
    for (int x = 0; x < width_; ++x) {
      Cell& cell = cells_[static_cast<std::size_t>(z * width_ + x)];
      const float here = cell.distance;
      if (!cell.walkable || here == kUnreached) continue;
      // Nothing is nearer than 0, so there is no fall to follow; the walk goes straight on along
      // the heading.
      if (here == 0.0f) {
        cell.directionZ = goal_.heading < 0.0f ? -1.0f : 1.0f;
        continue;
      }
      float sumX = 0.0f;
      float sumZ = 0.0f;
      for (const Step& step : kSteps) {
        const int nx = x + step.dx;
        const int nz = z + step.dz;
        if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
        const float there = cells_[static_cast<std::size_t>(nz * width_ + nx)].distance;
        // This also skips unwalkable neighbours, whose distance stayed infinite.
        if (there >= here) continue;
        // One length turns the drop into a slope, the other makes the offset a unit vector. Drops
        // of 0.25 towards (0, -1), (1, -1) and (-1, -1) weigh 0.25, 0.125 and 0.125; x cancels and
        // the result is (0, -1).
        const float fall = (here - there) / (step.length * step.length);
        sumX += fall * static_cast<float>(step.dx);
        sumZ += fall * static_cast<float>(step.dz);
      }
      const float length = std::sqrt(sumX * sumX + sumZ * sumZ);
      // Opposite falls can cancel out; the direction stays zero, and LaneWalkers then heads
      // straight for the destination.
      if (length <= 0.0f) continue;
      cell.directionX = sumX / length;
      cell.directionZ = sumZ / length;
    }
  }
}

int LaneFlowField::IndexAt(float x, float z) const {
  if (width_ == 0) return -1;
  const float cx = std::floor((x - minX_) / cell_);
  const float cz = std::floor((z - minZ_) / cell_);
  // Checked as floats before the cast, which is undefined for values an int cannot hold; the
  // negated form also turns NaN away.
  if (!(cx >= 0.0f && cz >= 0.0f && cx < static_cast<float>(width_) && cz < static_cast<float>(depth_))) return -1;
  return static_cast<int>(cz) * width_ + static_cast<int>(cx);
}

float LaneFlowField::HeightAt(float x, float z) const {
  const int index = IndexAt(x, z);
  return index < 0 ? 0.0f : cells_[static_cast<std::size_t>(index)].height;
}

Vector3 LaneFlowField::DirectionAt(float x, float z) const {
  const int index = IndexAt(x, z);
  if (index < 0) return Vector3::zero();
  const Cell& cell = cells_[static_cast<std::size_t>(index)];
  return {cell.directionX, 0.0f, cell.directionZ};
}

float LaneFlowField::DistanceAt(float x, float z) const {
  const int index = IndexAt(x, z);
  return index < 0 ? kUnreached : cells_[static_cast<std::size_t>(index)].distance;
}

bool LaneFlowField::Clear(Vector3 from, Vector3 to) const {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  const float stride = cell_;
  // With cells of 0.25 a walk of 1 is sampled at 0.25 and 0.5 only. Up to two cells long, nothing
  // is sampled and the way counts as clear, so the division by length never meets 0.
  const float checked = length - cell_;
  // The walker's own cell is not asked either: a shove may have left it a
  // hair off the mesh, and it walks back on from there.
  for (float travelled = cell_; travelled < checked; travelled += stride) {
    const float t = travelled / length;
    if (!Walkable(from.x + dx * t, from.z + dz * t)) return false;
  }
  return true;
}

}  // namespace platform
