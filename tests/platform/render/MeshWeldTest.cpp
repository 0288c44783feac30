#include "platform/render/MeshWeld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshBuilder.h"

namespace {

using platform::Color;
using platform::Mesh;
using platform::MeshBuilder;
using platform::MeshWeld;
using platform::Vector3;

struct Case {
  std::string name;
  Mesh mesh;
  int litVertices;
  int shadowVertices;
};

// A box: four corners per face lit, its eight corners for the shadow. An
// 8-sided cylinder: four per side, nine per cap (the centre and the rim),
// and two rims of eight. A two-box figure in two colours: nothing is shared
// between the parts, where the boxes touch as well.
std::vector<Case> Cases() {
  Mesh figure = MeshBuilder::Box({1, 1, 1}, Color::red());
  MeshBuilder::Append(figure, MeshBuilder::Box({1, 1, 1}, Color::blue()), platform::Matrix4x4::Translate({0, 1, 0}));
  return {
      {"box", MeshBuilder::Box({1, 2, 3}), 24, 8},
      {"cylinder", MeshBuilder::Cylinder(1, 2, 8), 8 * 4 + 2 * 9, 2 + 2 * 8},
      {"figure", figure, 48, 12},
      {"plane", MeshBuilder::Plane(1, 1), 4, 4},
  };
}

Vector3 Corner(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles, std::size_t i) {
  return vertices[triangles[i]];
}

TEST(MeshWeldTest, SharesTheCornersThatCannotLookDifferent) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Mesh lit = MeshWeld::Lit(c.mesh);
    const MeshWeld::Outline shadow = MeshWeld::Shadow(c.mesh);
    ASSERT_TRUE(lit.IsValid());
    EXPECT_EQ(lit.vertexCount(), c.litVertices);
    EXPECT_EQ(static_cast<int>(shadow.vertices.size()), c.shadowVertices);
  }
}

// Same triangles in the same order and winding, each corner where it was,
// with the normal and colour it had: the welded mesh draws the same picture.
TEST(MeshWeldTest, EveryTriangleKeepsItsCornersNormalsAndColours) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Mesh& mesh = c.mesh;
    const Mesh lit = MeshWeld::Lit(mesh);
    const MeshWeld::Outline shadow = MeshWeld::Shadow(mesh);
    ASSERT_EQ(lit.triangles.size(), mesh.triangles.size());
    ASSERT_EQ(shadow.triangles.size(), mesh.triangles.size());
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
      const std::uint32_t from = mesh.triangles[i];
      const std::uint32_t to = lit.triangles[i];
      EXPECT_EQ(lit.vertices[to], mesh.vertices[from]) << "corner " << i;
      EXPECT_TRUE(Vector3::Approximately(lit.normals[to], mesh.normals[from], MeshWeld::kNormalTolerance));
      EXPECT_EQ(lit.colors[to], mesh.colors[from]) << "corner " << i;
      EXPECT_EQ(Corner(shadow.vertices, shadow.triangles, i), mesh.vertices[from]) << "corner " << i;
    }
  }
}

// Corners at one point on faces at a right angle, or in two colours, stay
// apart lit: merging them would bend the light or bleed the colour.
TEST(MeshWeldTest, KeepsCornersApartWhereTheNormalOrColourDiffers) {
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0},
                  {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh.colors = {Color::white(), Color::white(), Color::white(), Color::white(), Color::white(),
                 Color::white(), Color::red(),   Color::red(),   Color::red()};
  mesh.triangles = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(MeshWeld::Lit(mesh).vertexCount(), 9);
  EXPECT_EQ(MeshWeld::Shadow(mesh).vertices.size(), 4u);
}

TEST(MeshWeldTest, AnEmptyMeshStaysEmpty) {
  EXPECT_EQ(MeshWeld::Lit(Mesh{}).vertexCount(), 0);
  EXPECT_TRUE(MeshWeld::Shadow(Mesh{}).triangles.empty());
}

}  // namespace
