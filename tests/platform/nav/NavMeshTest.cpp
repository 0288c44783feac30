/*
 * Builds navigation meshes straight from layouts, without a world or agents, and checks what can
 * be walked on. Nearest-point queries and raycasts show where obstacles, borders and areas cut the
 * ground, with edges pulled back by the agent radius. The later part feeds a table of unusable
 * layouts and settings through one parameterised test, which expects no mesh and an exact error
 * text.
 */
#include "platform/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "NavFieldFixture.h"

namespace {

using platform::NavMesh;
using platform::NavMeshBuildSettings;
using platform::NavMeshLayout;
using platform::Vector3;

// An empty error text is expected along with the mesh. Callers still have to check the pointer,
// because an EXPECT failure here doesn't stop them.
std::unique_ptr<NavMesh> BuildField() {
  std::string error;
  auto mesh = NavMesh::Build(nav_test::Field(), {}, &error);
  EXPECT_EQ(error, "");
  return mesh;
}

TEST(NavMeshTest, BuildsFieldWithGroundExactlyAtZero) {
  const auto mesh = BuildField();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);

  const auto open = mesh->FindNearestPoint({1.5f, 0.3f, 20.0f}, {1.0f, 1.0f, 1.0f});
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(*open, Vector3(1.5f, 0.0f, 20.0f));
}

TEST(NavMeshTest, BarricadeAndBordersAreCutOutByTheAgentRadius) {
  const auto mesh = BuildField();
  ASSERT_NE(mesh, nullptr);
  const float radius = NavMeshBuildSettings{}.agentRadius;

  // From inside the barricade, the nearest walkable point lies in front of it.
  const auto inFront = mesh->FindNearestPoint({0.0f, 0.0f, 5.3f}, {2.0f, 1.0f, 2.0f});
  ASSERT_TRUE(inFront.has_value());
  EXPECT_NEAR(inFront->z, 5.5f + radius, 0.1f);
  EXPECT_NEAR(inFront->x, 0.0f, 1e-4f);

  const auto nearBorder = mesh->FindNearestPoint({-4.95f, 0.0f, 20.0f}, {1.0f, 1.0f, 1.0f});
  ASSERT_TRUE(nearBorder.has_value());
  EXPECT_NEAR(nearBorder->x, -5.0f + radius, 0.1f);

  EXPECT_FALSE(mesh->FindNearestPoint({0.0f, 0.0f, 60.0f}, {1.0f, 1.0f, 1.0f}).has_value());
}

TEST(NavMeshTest, RotatedBoxBlocksItsTurnedFootprint) {
  NavMeshLayout layout = nav_test::Field();
  // A 4 x 1 bar turned a quarter: now 1 wide in x and 4 long in z.
  layout.obstacles = {{{0.0f, 1.0f, 20.0f}, {2.0f, 1.0f, 0.5f}, 90.0f}};
  std::string error;
  const auto mesh = NavMesh::Build(layout, {}, &error);
  ASSERT_NE(mesh, nullptr) << error;

  // At z = 21.5 the ray meets only the turned bar; unturned, it would end at z = 20.5. The ray at
  // z = 23 passes beyond the turned end and its radius margin.
  EXPECT_TRUE(mesh->Raycast({-3.0f, 0.0f, 21.5f}, {3.0f, 0.0f, 21.5f}).blocked);
  EXPECT_FALSE(mesh->Raycast({-3.0f, 0.0f, 23.0f}, {3.0f, 0.0f, 23.0f}).blocked);
}

TEST(NavMeshTest, RaycastStopsAtTheBarricadeAndPassesThroughTheGap) {
  const auto mesh = BuildField();
  ASSERT_NE(mesh, nullptr);
  const float radius = NavMeshBuildSettings{}.agentRadius;

  const NavMesh::RaycastHit blocked = mesh->Raycast({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(blocked.blocked);
  EXPECT_NEAR(blocked.position.z, 5.5f + radius, 0.1f);
  // The normal points back up the field, towards the side the ray came from.
  EXPECT_NEAR(blocked.normal.z, 1.0f, 1e-3f);

  // The gap runs from x = 3 to x = 5, so x = 4 is its middle and keeps the greatest distance from
  // both edges.
  const NavMesh::RaycastHit open = mesh->Raycast({4.0f, 0.0f, 10.0f}, {4.0f, 0.0f, 1.0f});
  EXPECT_FALSE(open.blocked);
  EXPECT_EQ(open.position, Vector3(4.0f, 0.0f, 1.0f));
}

TEST(NavMeshTest, NearestPointsKeepToTheAreasAsked) {
  NavMeshLayout layout = nav_test::Field();
  layout.zones.push_back({-5.0f, 5.0f, 0.0f, 5.5f, 2});
  layout.zones.push_back({-5.0f, 5.0f, 30.0f, 40.0f, 5});
  std::string error;
  const auto mesh = NavMesh::Build(layout, {}, &error);
  ASSERT_NE(mesh, nullptr) << error;

  const Vector3 behind{1.0f, 0.0f, 3.0f};
  // These reach 4 each way from the centre, so the box around z = 3 goes up to z = 7. That takes
  // in the ground in front of the barricade but not the zone starting at z = 30.
  const Vector3 extents{4.0f, 1.0f, 4.0f};
  const float front = 5.5f + NavMeshBuildSettings{}.agentRadius;
  // Mask, then where the point behind the barricade is taken.
  const struct {
    platform::NavAreaMask areas;
    // The point lies in area 2, so masks with that bit leave it at z = 3. Without it the point
    // moves to the front edge, and adding area 5 changes nothing because that zone is out of
    // reach.
    float z;
  } cases[] = {{NavMeshLayout::kAllAreas, 3.0f}, {1u << 2, 3.0f}, {1u << 0, front}, {(1u << 0) | (1u << 5), front}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.areas);
    const auto point = mesh->FindNearestPoint(behind, extents, c.areas);
    ASSERT_TRUE(point.has_value());
    EXPECT_NEAR(point->z, c.z, 0.05f);
  }
  EXPECT_FALSE(mesh->FindNearestPoint(behind, extents, 1u << 5).has_value()) << "the far zone is out of the box";
  EXPECT_TRUE(mesh->FindNearestPoint({0.0f, 0.0f, 35.0f}, extents, 1u << 5).has_value());
}

// One refused input and its exact message. The rows below fill the fields by position, so
// reordering them here or in the layout and settings types changes what the rows mean.
struct BadLayout {
  const char* name;
  NavMeshLayout layout;
  NavMeshBuildSettings settings;
  std::string error;
};

// Works on its own copy of the layout. The box goes in last, so after the field's barricade it has
// index 1, which is the number the error text gives.
NavMeshLayout WithBox(NavMeshLayout layout, NavMeshLayout::Box box) {
  layout.obstacles.push_back(box);
  return layout;
}

// The field has no zones, so the one added here has index 0 in the error text.
NavMeshLayout WithZone(NavMeshLayout layout, NavMeshLayout::Zone zone) {
  layout.zones.push_back(zone);
  return layout;
}

class NavMeshRefusalTest : public testing::TestWithParam<BadLayout> {};

TEST_P(NavMeshRefusalTest, RefusesWithAClearMessage) {
  std::string error;
  EXPECT_EQ(NavMesh::Build(GetParam().layout, GetParam().settings, &error), nullptr);
  EXPECT_EQ(error, GetParam().error);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Some rows rest on sums. TooFine divides 10 by 40 units into cells of 0.005, giving 2000 by 8000.
// AllCovered spans x -6 to 6 and z -1 to 41, more than the whole ground. NarrowerThanAnAgent is
// 0.6 wide, which cutting the radius from both sides uses up. The row name becomes part of the
// test name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BadInput, NavMeshRefusalTest,
    testing::Values(
        BadLayout{"InvertedX", {5.0f, -5.0f, 0.0f, 40.0f, {}, {}}, {},
                  "the ground rectangle is empty: minX 5 is not below maxX -5"},
        BadLayout{"EmptyZ", {-5.0f, 5.0f, 3.0f, 3.0f, {}, {}}, {},
                  "the ground rectangle is empty: minZ 3 is not below maxZ 3"},
        BadLayout{"Unset", {}, {}, "the ground rectangle is empty: minX 0 is not below maxX 0"},
        BadLayout{"NotANumber", {kNaN, 5.0f, 0.0f, 40.0f, {}, {}}, {},
                  "a layout or settings value is not a finite number"},
        BadLayout{"FlatBox", WithBox(nav_test::Field(), {{1.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.0f}, 0.0f}), {},
                  "obstacle 1 has an empty box: half extents (1, 1, 0)"},
        BadLayout{"GroundArea", WithZone(nav_test::Field(), {-5.0f, 5.0f, 0.0f, 10.0f, 0}), {},
                  "zone 0 has area 0, outside 1 to 15"},
        BadLayout{"AreaTooHigh", WithZone(nav_test::Field(), {-5.0f, 5.0f, 0.0f, 10.0f, 16}), {},
                  "zone 0 has area 16, outside 1 to 15"},
        BadLayout{"EmptyZone", WithZone(nav_test::Field(), {-5.0f, 5.0f, 10.0f, 10.0f, 1}), {},
                  "zone 0 is empty: x -5 to 5, z 10 to 10"},
        BadLayout{"ZeroCell", nav_test::Field(), {0.0f, 0.4f, 2.0f}, "the cell size 0 is not positive"},
        BadLayout{"NegativeRadius", nav_test::Field(), {0.1f, -0.1f, 2.0f}, "the agent radius -0.1 is negative"},
        BadLayout{"FlatAgent", nav_test::Field(), {0.1f, 0.4f, 0.0f}, "the agent height 0 is not positive"},
        BadLayout{"TooFine", nav_test::Field(), {0.005f, 0.4f, 2.0f},
                  "the ground needs 2000 by 8000 cells, more than 4096 a side; use a larger cell size"},
        BadLayout{"AllCovered", WithBox(nav_test::Field(), {{0.0f, 1.0f, 20.0f}, {6.0f, 1.0f, 21.0f}, 0.0f}), {},
                  "nothing walkable is left once the obstacles and the agent radius are cut out"},
        BadLayout{"NarrowerThanAnAgent", {-0.3f, 0.3f, 0.0f, 40.0f, {}, {}}, {},
                  "nothing walkable is left once the obstacles and the agent radius are cut out"}),
    [](const testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

}  // namespace
