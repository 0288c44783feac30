/*
 * Checks the generated shapes and the joining of meshes by looking at the finished vertex, normal,
 * colour and index arrays. Shapes() supplies one of each shape with its expected upper bounds, and
 * WindsTowardsItsNormal tests single triangles, for the plain shapes and for a figure put together
 * with Append. IsValid is asserted before any array is indexed through the triangles.
 */
#include "platform/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Mesh;
using platform::MeshBuilder;
using platform::Vector3;

struct Shape {
  std::string name;
  Mesh mesh;
  Vector3 boundsMax;  // the shapes are centred, except the plane's zero height
};

std::vector<Shape> Shapes() {
  // Four sides put the rim corners on the x and z axes, so the bounds reach the full radius; with
  // six, one of the two axes would only reach about 0.87 of it.
  return {
      {"box", MeshBuilder::Box({1, 2, 3}), {0.5f, 1, 1.5f}},
      {"cylinder", MeshBuilder::Cylinder(1, 2, 4), {1, 1, 1}},
      {"sphere", MeshBuilder::Sphere(0.5f, 4, 2), {0.5f, 0.5f, 0.5f}},
      {"capsule", MeshBuilder::Capsule(0.5f, 3, 4), {0.5f, 1.5f, 0.5f}},
      {"plane", MeshBuilder::Plane(4, 2), {2, 0, 1}},
  };
}

// The renderer culls faces that do not wind clockwise seen from their front,
// which in the engine's left-handed space means the corners' cross product
// points along the normal.
bool WindsTowardsItsNormal(const Mesh& mesh, int triangle) {
  const auto at = [&](int corner) {
    return mesh.vertices[mesh.triangles[static_cast<std::size_t>(triangle * 3 + corner)]];
  };
  const Vector3 normal = mesh.normals[mesh.triangles[static_cast<std::size_t>(triangle * 3)]];
  // Faces are flat, so the first corner's normal serves for the whole triangle. The comparison is
  // strict, so a triangle with no area fails as well.
  return Vector3::Dot(Vector3::Cross(at(1) - at(0), at(2) - at(0)), normal) > 0.0f;
}

TEST(MeshBuilderTest, ShapesFillTheirSizeWithOutwardFlatFaces) {
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const Mesh& mesh = shape.mesh;
    ASSERT_TRUE(mesh.IsValid());
    // Without this, an empty mesh would pass the loop below without a single check.
    ASSERT_GT(mesh.triangleCount(), 0);
    EXPECT_TRUE(Vector3::Approximately(mesh.boundsMax(), shape.boundsMax, 1e-4f));
    const Vector3 low = shape.name == "plane" ? Vector3{-2, 0, -1} : -shape.boundsMax;
    EXPECT_TRUE(Vector3::Approximately(mesh.boundsMin(), low, 1e-4f));
    for (int t = 0; t < mesh.triangleCount(); ++t) {
      EXPECT_TRUE(WindsTowardsItsNormal(mesh, t)) << "triangle " << t;
      const Vector3 normal = mesh.normals[mesh.triangles[static_cast<std::size_t>(t * 3)]];
      EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-5f);
      if (shape.name != "plane") {
        // This is the triangle's first corner. As the shape is centred on the origin, it also
        // gives the direction outwards, which catches a shape whose winding and normals are both
        // turned inside out and so still agree.
        const Vector3 centre = mesh.vertices[mesh.triangles[static_cast<std::size_t>(t * 3)]];
        EXPECT_GE(Vector3::Dot(normal, centre), 0.0f) << "triangle " << t << " faces inwards";
      }
    }
  }
}

TEST(MeshBuilderTest, RoundShapesHaveTheSidesAskedFor) {
  EXPECT_EQ(MeshBuilder::Box({1, 1, 1}).triangleCount(), 12);
  EXPECT_EQ(MeshBuilder::Cylinder(1, 1, 6).triangleCount(), 6 * 4);  // two caps, two per side
  EXPECT_EQ(MeshBuilder::Sphere(1, 6, 3).triangleCount(), 6 * 4);     // two pole fans, one band
  EXPECT_EQ(MeshBuilder::Cylinder(1, 1, 1).triangleCount(), 3 * 4);   // never fewer than three sides
}

TEST(MeshBuilderTest, AppendMovesThePartAndKeepsItsFacesOutward) {
  Mesh figure = MeshBuilder::Box({1, 1, 1}, platform::Color::red());
  const Mesh head = MeshBuilder::Sphere(0.5f, 6, 3, platform::Color::blue());
  MeshBuilder::Append(figure, head, platform::Matrix4x4::Translate({0, 1, 0}));
  // A mirrored copy must still wind clockwise from the outside.
  MeshBuilder::Append(figure, MeshBuilder::Box({1, 1, 1}), platform::Matrix4x4::Scale({-1, 1, 1}) *
                                                              platform::Matrix4x4::Translate({0, -1, 0}));

  ASSERT_TRUE(figure.IsValid());
  // The head sits at height 1 with radius 0.5 and the mirrored box at -1, which gives the bounds
  // of 1.5 and -1.5 below.
  EXPECT_EQ(figure.triangleCount(), 12 + head.triangleCount() + 12);
  EXPECT_TRUE(Vector3::Approximately(figure.boundsMax(), {0.5f, 1.5f, 0.5f}, 1e-4f));
  EXPECT_TRUE(Vector3::Approximately(figure.boundsMin(), {-0.5f, -1.5f, -0.5f}, 1e-4f));
  // The first box's 12 triangles have at most 36 corners, so entry 36 lies past its red vertices
  // and within the head appended next.
  EXPECT_EQ(figure.colors[static_cast<std::size_t>(36)], platform::Color::blue());
  // Scaling x by -1 reverses the winding of the last box, so its triangles pass only if Append
  // turns their corner order back.
  for (int t = 0; t < figure.triangleCount(); ++t) EXPECT_TRUE(WindsTowardsItsNormal(figure, t)) << "triangle " << t;
}

TEST(MeshBuilderTest, AMeshWithABadIndexOrShortArraysIsInvalid) {
  Mesh mesh = MeshBuilder::Plane(1, 1);
  EXPECT_TRUE(mesh.IsValid());
  // A plane of one quad has vertices 0 to 3, so 4 is the first index out of range.
  mesh.triangles.back() = 4;
  EXPECT_FALSE(mesh.IsValid());
  // A fresh plane, so that the bad index cannot hide whether the short colour array is noticed.
  mesh = MeshBuilder::Plane(1, 1);
  mesh.colors.pop_back();
  EXPECT_FALSE(mesh.IsValid());
  EXPECT_EQ(Mesh{}.boundsMax(), Vector3::zero());
}

}  // namespace
