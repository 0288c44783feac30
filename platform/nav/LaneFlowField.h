#pragma once

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshLayout.h"

namespace platform {

class NavMesh;

// Where lane walkers head for: the line z = goalZ across the field, reached
// walking towards -z (heading -1) or +z (heading +1), over the mesh areas
// in `areas` only.
struct LaneGoal {
  float goalZ = 0.0f;
  float heading = -1.0f;
  NavAreaMask areas = NavMeshLayout::kAllAreas;
};

// A grid over the ground, sampled once from the navigation mesh, that tells
// a lane walker which cells it may stand on and which way leads round the
// obstacles to its goal line: each walkable cell keeps its walking distance
// to that line and the direction down that distance. Built when the mesh or
// the goal changes; reading it allocates nothing.
class LaneFlowField {
 public:
  // Fine enough that a unit of the mesh's agent radius keeps to the mesh's
  // own outline within a quarter unit; a larger field gets coarser cells so
  // that it stays below kMaxCells.
  static constexpr float kCellSize = 0.25f;
  static constexpr int kMaxCells = 250000;

  void Build(const NavMesh& mesh, float minX, float maxX, float minZ, float maxZ, const LaneGoal& goal);
  bool built() const { return width_ > 0; }
  const LaneGoal& goal() const { return goal_; }
  float cellSize() const { return cell_; }

  bool Walkable(float x, float z) const {
    const int index = IndexAt(x, z);
    return index >= 0 && cells_[static_cast<std::size_t>(index)].walkable;
  }
  // The height of the mesh at the cell under (x, z); 0 off the grid.
  float HeightAt(float x, float z) const;
  // The unit direction (y = 0) down the walking distance to the goal line;
  // zero off the mesh and where no walk reaches the line.
  Vector3 DirectionAt(float x, float z) const;
  // The walking distance to the goal line; infinite where it is not reached.
  float DistanceAt(float x, float z) const;
  // True when a straight walk from `from` to `to` stays on walkable cells.
  // The first and last cells are not asked: goals sit on the mesh's
  // outline, where a cell's centre may lie just off it.
  bool Clear(Vector3 from, Vector3 to) const;

 private:
  // All a walker reads of its cell in one place, one cache line's share.
  struct Cell {
    float distance;
    float directionX = 0.0f;
    float directionZ = 0.0f;
    float height = 0.0f;
    bool walkable = false;
  };

  int IndexAt(float x, float z) const;
  void SampleMesh(const NavMesh& mesh);
  void SpreadDistances();
  void PointDirections();

  LaneGoal goal_;
  float cell_ = kCellSize;
  float minX_ = 0.0f;
  float minZ_ = 0.0f;
  int width_ = 0;
  int depth_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace platform
