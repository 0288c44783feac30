/*
 * Checks the figures and scenery that UnitModels builds: soldiers, zombies, the barricade, the
 * field and the base pad. Tests build under a holder object, pass the result to ExpectDrawable,
 * which gathers the mesh parts through Drawn, and look up named parts with Child to check their
 * place and size. The zombie tests run once for each row of a table that states the breakables,
 * plates and extra part a kind should have. Another test spawns zombies through the battle
 * fixture, to check that the unit's effects and materials refer to the parts that are drawn.
 */
#include "game/presentation/UnitModels.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/BreakablePart.h"
#include "game/combat/Robot.h"
#include "game/combat/ShieldHitEffect.h"
#include "game/combat/UnitKinds.h"
#include "game/flow/UnitTemplates.h"
#include "game/combat/ZombieFixture.h"
#include "game/waves/LevelLayout.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace {

using game::UnitKinds;
using game::UnitModels;
using platform::GameObject;
using platform::Mesh;
using platform::MeshFilter;
using platform::Vector3;
using RobotType = UnitModels::RobotType;
using ZombieType = UnitModels::ZombieType;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The `true` takes in inactive objects, so a zombie's hidden loose copies are in the result too. A
// caller that wants the visible parts has to filter by activeInHierarchy.
std::vector<MeshFilter*> Drawn(const GameObject& root) {
  std::vector<MeshFilter*> filters;
  root.GetComponentsInChildren(filters, true);
  return filters;
}

// Every drawn part of `root` has a proper mesh and a unit material at rest,
// so the flash, glitch and fade start from nothing.
void ExpectDrawable(const GameObject& root) {
  const std::vector<MeshFilter*> filters = Drawn(root);
  // An empty figure is refused first, since the loop would pass over it without a single check. A
  // failed ASSERT_ returns from this helper only; the calling test carries on.
  ASSERT_FALSE(filters.empty());
  for (const MeshFilter* filter : filters) {
    const GameObject& part = filter->gameObject();
    SCOPED_TRACE(part.name());
    ASSERT_NE(filter->sharedMesh, nullptr);
    const Mesh& mesh = *filter->sharedMesh;
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_GT(mesh.triangleCount(), 0);
    EXPECT_TRUE(Finite(mesh.boundsMin()) && Finite(mesh.boundsMax()));
    // Stops at the first bad normal, where EXPECT_ would report one failure for every vertex of a
    // broken mesh.
    for (const Vector3& normal : mesh.normals) ASSERT_TRUE(Finite(normal));
    const auto* renderer = part.GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->materials.size(), 1u);
    const platform::Material& material = renderer->materials.front();
    EXPECT_EQ(material.shader, UnitModels::kShader);
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FLOAT_EQ(material.GetFloat("_LerpValue"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(material.GetVector("_AlphaChecker"), platform::Vector4::zero());
  }
}

// Searches the direct children only and returns the first with that name, or nullptr. A part
// nested deeper, such as the muzzle under the gun, is not found, so callers that dereference the
// result rely on the part hanging straight from the root.
const GameObject* Child(const GameObject& parent, const std::string& name) {
  for (const platform::Transform* child : parent.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

float MeshDepth(const GameObject& part) {
  const Mesh& mesh = *part.GetComponent<MeshFilter>()->sharedMesh;
  return mesh.boundsMax().z - mesh.boundsMin().z;
}

using UnitModelsTest = testing_support::WorldFixture;

TEST_F(UnitModelsTest, EveryRobotKindIsADrawnSoldierWithAGunAndAMuzzle) {
  for (const RobotType kind : UnitKinds::playerRobots) {
    SCOPED_TRACE(std::string(UnitKinds::Name(kind)));
    GameObject& holder = Create("holder");
    const UnitModels::Model model = UnitModels::BuildRobotModel(holder, kind);
    ASSERT_NE(model.root, nullptr);
    EXPECT_EQ(model.root->transform().parent(), &holder.transform());
    ExpectDrawable(*model.root);

    ASSERT_NE(model.head, nullptr);
    EXPECT_GT(model.head->localPosition().y, 1.3f);
    ASSERT_NE(model.muzzle, nullptr);
    EXPECT_EQ(model.muzzle->gameObject().GetComponent<MeshFilter>(), nullptr) << "a point, not a part";
    // Being a child of the gun, the muzzle follows whatever moves the gun.
    EXPECT_EQ(model.muzzle->parent()->gameObject().name(), "Gun");
    EXPECT_GT(model.muzzle->position().z, 0.3f) << "the gun points the way the figure faces";
    EXPECT_TRUE(model.breakables.empty());
    EXPECT_TRUE(model.plates.empty());
  }
}

TEST_F(UnitModelsTest, RobotKindsDifferInBodyAndGunFromThePistolToTheSniper) {
  // Raw pointers are enough here: the holders are not destroyed during the test, so their filters
  // keep the meshes alive.
  std::vector<const Mesh*> bodies;
  std::vector<float> gunDepths;
  for (const RobotType kind : UnitKinds::playerRobots) {
    const UnitModels::Model model = UnitModels::BuildRobotModel(Create("holder"), kind);
    bodies.push_back(Child(*model.root, "Body")->GetComponent<MeshFilter>()->sharedMesh.get());
    gunDepths.push_back(MeshDepth(*Child(*model.root, "Gun")));
  }
  // `b` starts after `a`, so each pair is compared once and no kind meets itself: three kinds
  // would give 0-1, 0-2 and 1-2.
  for (std::size_t a = 0; a < bodies.size(); ++a) {
    for (std::size_t b = a + 1; b < bodies.size(); ++b) {
      EXPECT_NE(bodies[a]->colors, bodies[b]->colors) << "kinds " << a << " and " << b << " share a colour";
      EXPECT_NE(gunDepths[a], gunDepths[b]) << "kinds " << a << " and " << b << " share a gun length";
    }
  }
  // Turns a kind into its place in playerRobots, which is also its index in gunDepths, since the
  // loop above filled that in list order. The kind must be in the list: a missing one would give
  // size(), one past the last entry.
  const auto at = [](RobotType kind) {
    return static_cast<std::size_t>(std::find(UnitKinds::playerRobots.begin(), UnitKinds::playerRobots.end(), kind) -
                                    UnitKinds::playerRobots.begin());
  };
  EXPECT_EQ(*std::min_element(gunDepths.begin(), gunDepths.end()), gunDepths[at(RobotType::Pistol)]);
  EXPECT_EQ(*std::max_element(gunDepths.begin(), gunDepths.end()), gunDepths[at(RobotType::Sniper)]);
  EXPECT_LT(gunDepths[at(RobotType::SubMachineGun)], gunDepths[at(RobotType::BurstRifle)]);
}

TEST_F(UnitModelsTest, ANumberThatIsNoRobotKindIsLoggedAndGetsThePistolSoldier) {
  // None has the value -1, as the logged text shows. The caller still gets a complete figure with
  // a muzzle, so it need not handle a null root.
  const UnitModels::Model model = UnitModels::BuildRobotModel(Create("holder"), RobotType::None);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No robot model for kind -1; it gets the pistol soldier"));
  ASSERT_NE(model.muzzle, nullptr);
  ExpectDrawable(*model.root);
}

// What one zombie kind should be built with. `breakables` counts groups and `plates` counts single
// parts, so the row {TankProtected, 1, 4} stands for 1 * 3 + 4 = 7 parts that can come off.
struct ZombieCase {
  ZombieType kind;
  int breakables;  // each of three pieces
  int plates;
  const char* extra;  // a part of its own beyond the body, or nullptr
};

class ZombieModelsTest : public testing_support::WorldFixture, public testing::WithParamInterface<ZombieCase> {};

TEST_P(ZombieModelsTest, IsDrawnWithItsBreakablePiecesAndPlatesAsPartsOfTheirOwn) {
  const ZombieCase& c = GetParam();
  GameObject& holder = Create("holder");
  const UnitModels::Model model = UnitModels::BuildZombieModel(holder, c.kind);
  ASSERT_NE(model.root, nullptr);
  ExpectDrawable(*model.root);
  ASSERT_NE(model.head, nullptr);
  EXPECT_EQ(model.muzzle, nullptr);
  ASSERT_NE(Child(*model.root, "Body"), nullptr);
  // A null `extra` skips the check; it does not assert that the figure has no further parts.
  if (c.extra) {
    EXPECT_NE(Child(*model.root, c.extra), nullptr) << c.extra;
  }

  // The count is asserted before the loop, because a kind that wrongly came without breakables
  // would otherwise pass with nothing checked.
  ASSERT_EQ(static_cast<int>(model.breakables.size()), c.breakables);
  for (const UnitModels::Breakable& breakable : model.breakables) {
    EXPECT_EQ(breakable.root->transform().parent(), &model.root->transform());
    ASSERT_EQ(breakable.pieces.size(), 3u);
    // Starting at infinity lets the first piece pass at any finite height. Each later piece must
    // then be strictly lower than the one before: 1.2, 0.8, 0.4 passes, while two equal heights
    // fail.
    float above = INFINITY;
    for (const platform::Transform* piece : breakable.pieces) {
      EXPECT_NE(piece->gameObject().GetComponent<MeshFilter>(), nullptr);
      EXPECT_EQ(piece->parent(), &breakable.root->transform());
      EXPECT_LT(piece->position().y, above) << "pieces break from the top down";
      above = piece->position().y;
    }
    // Worn in front, where the shots come from.
    EXPECT_GT(breakable.root->transform().localPosition().z, 0.3f);
  }
  ASSERT_EQ(static_cast<int>(model.plates.size()), c.plates);
  for (const GameObject* plate : model.plates) {
    EXPECT_NE(plate->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(plate->transform().parent(), &model.root->transform());
  }
}

TEST_P(ZombieModelsTest, HidingAPieceLeavesTheRestOfTheFigureDrawn) {
  const UnitModels::Model model = UnitModels::BuildZombieModel(Create("holder"), GetParam().kind);
  std::vector<GameObject*> hidden;
  // Only the first piece of each group is hidden, but every plate is. A wood shield zombie hides 1
  // part and has 3 loose copies, so 4 fewer than drawn are shown; a protected tank hides 1 + 4 and
  // has 7 copies, so 12 fewer.
  for (const UnitModels::Breakable& breakable : model.breakables) hidden.push_back(&breakable.pieces[0]->gameObject());
  for (GameObject* plate : model.plates) hidden.push_back(plate);
  for (GameObject* part : hidden) part->SetActive(false);

  int shown = 0;
  // Activity is read through the hierarchy, so a drawn part hanging below a hidden piece would
  // drop out of the count and fail the comparison.
  for (const MeshFilter* filter : Drawn(*model.root)) {
    if (filter->gameObject().activeInHierarchy()) ++shown;
  }
  // The loose copies wait hidden for the zombie's death.
  EXPECT_EQ(shown, static_cast<int>(Drawn(*model.root).size() - hidden.size() - model.looseParts.size()));
  EXPECT_TRUE(Child(*model.root, "Body")->activeInHierarchy());
}

TEST_P(ZombieModelsTest, EveryPlateAndBreakablePieceHasAHiddenLooseCopyInItsPlace) {
  const UnitModels::Model model = UnitModels::BuildZombieModel(Create("holder"), GetParam().kind);
  // The plates plus the pieces of each group: 0 + 3 for a wood shield, 4 + 3 for a protected tank,
  // and 0 for a kind with neither, which must then have no loose copies.
  std::size_t pieces = model.plates.size();
  for (const UnitModels::Breakable& breakable : model.breakables) pieces += breakable.pieces.size();
  ASSERT_EQ(model.looseParts.size(), pieces);
  for (const UnitModels::Loose& loose : model.looseParts) {
    SCOPED_TRACE(loose.copy->name());
    EXPECT_FALSE(loose.copy->activeSelf());
    // The same parent and the same local position together put the copy where the worn part is,
    // wherever the zombie has moved.
    EXPECT_EQ(loose.copy->transform().parent(), loose.part->parent());
    EXPECT_EQ(loose.copy->transform().localPosition(), loose.part->localPosition());
    // The mesh is looked up on `piece`, while the hidden state and the place belong to `copy`.
    // Sharing the mesh means the loose part looks like the worn one.
    EXPECT_EQ(loose.piece->GetComponent<MeshFilter>()->sharedMesh, loose.part->gameObject().GetComponent<MeshFilter>()->sharedMesh);
    // A zero in any one of the three sizes makes the product zero, so a flat box fails.
    EXPECT_GT(loose.size.x * loose.size.y * loose.size.z, 0.0f);
  }
}

// The last argument names each test after its kind. googletest needs such names to be unique and
// free of spaces and punctuation, so UnitKinds::Name has to return text of that form, and a kind
// can have one row only.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ZombieModelsTest,
    testing::Values(ZombieCase{ZombieType::Basic, 0, 0, nullptr}, ZombieCase{ZombieType::Fast, 0, 0, "Crest"},
                    ZombieCase{ZombieType::Gamer, 0, 0, "Headset"},
                    ZombieCase{ZombieType::Construction, 0, 0, "Helmet"},
                    ZombieCase{ZombieType::WoodShield, 1, 0, "Shield"},
                    ZombieCase{ZombieType::MetalShield, 1, 0, "Shield"},
                    ZombieCase{ZombieType::HotDog, 1, 0, "HotDogCar"}, ZombieCase{ZombieType::Tank, 0, 3, nullptr},
                    ZombieCase{ZombieType::TankProtected, 1, 4, "Shield"}),
    [](const testing::TestParamInfo<ZombieCase>& info) { return std::string(UnitKinds::Name(info.param.kind)); });

TEST_F(UnitModelsTest, CopiesOfAKindShareTheirMeshes) {
  const UnitModels::Model first = UnitModels::BuildZombieModel(Create("first"), ZombieType::WoodShield);
  const UnitModels::Model second = UnitModels::BuildZombieModel(Create("second"), ZombieType::WoodShield);
  const std::vector<MeshFilter*> a = Drawn(*first.root);
  const std::vector<MeshFilter*> b = Drawn(*second.root);
  ASSERT_EQ(a.size(), b.size());
  // Compares the shared pointers, not the vertices: equal but separately built meshes would fail.
  // Matching by index relies on both figures listing their parts in the same order.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->sharedMesh, b[i]->sharedMesh);
}

// The look a template gives its zombie is the one that breaks: the shield
// the unit breaks off is the drawn one, and its pieces flash with the unit.
using TemplatedZombieTest = combat_testing::ZombieFixture;

TEST_F(TemplatedZombieTest, BreaksOffTheDrawnPiecesAndFlashesThemWithTheUnit) {
  for (const ZombieType kind : {ZombieType::WoodShield, ZombieType::HotDog, ZombieType::TankProtected}) {
    SCOPED_TRACE(std::string(UnitKinds::Name(kind)));
    // Goes through the spawning fixture instead of BuildZombieModel, so what is checked is the
    // wiring of a finished unit.
    game::Robot& zombie = Spawn(kind, {0.5f, 0.0f, 30.0f});
    std::vector<game::ShieldHitEffect*> effects;
    zombie.gameObject().GetComponentsInChildren(effects);
    ASSERT_EQ(effects.size(), 1u);
    for (const platform::Transform* piece : effects[0]->fragments) {
      const auto* renderer = piece->gameObject().GetComponent<platform::MeshRenderer>();
      ASSERT_NE(renderer, nullptr);
      EXPECT_NE(piece->gameObject().GetComponent<MeshFilter>(), nullptr);
      // The search is by address. The unit's list must point at the very material the renderer
      // holds, because a flash written to a copy would not reach the drawn piece.
      EXPECT_NE(std::find(zombie.materials.begin(), zombie.materials.end(), &renderer->materials.front()),
                zombie.materials.end());
    }
    EXPECT_EQ(zombie.head->gameObject().name(), "Head");
  }
}

TEST_F(UnitModelsTest, AStandingBarricadeFillsItsBoxAndTheWreckLiesLow) {
  const Vector3 size{10.0f, 1.5f, 0.8f};
  GameObject& standing = UnitModels::BuildBarricade(Create("standing"), size, true);
  GameObject& wreck = UnitModels::BuildBarricade(Create("wreck"), size, false);
  for (GameObject* root : {&standing, &wreck}) {
    SCOPED_TRACE(root->name());
    ExpectDrawable(*root);
  }
  // Finds the highest or lowest bound over the parts of a figure, on the axis that `pick` returns.
  // Bounds come from the meshes as stored, without the transforms of the parts. `pick` is a plain
  // function pointer, so the lambdas passed to it cannot capture anything.
  const auto extent = [](const GameObject& root, float (*pick)(Vector3), bool high) {
    float value = high ? -INFINITY : INFINITY;
    for (const MeshFilter* filter : Drawn(root)) {
      const float v = pick(high ? filter->sharedMesh->boundsMax() : filter->sharedMesh->boundsMin());
      value = high ? std::max(value, v) : std::min(value, v);
    }
    return value;
  };
  const auto y = [](Vector3 v) { return v.y; };
  const auto x = [](Vector3 v) { return v.x; };
  // For a box 10 wide and 1.5 high, the top must lie between 1.1 and 1.9, the foot near 0 and the
  // ends near -5 and 5.
  EXPECT_NEAR(extent(standing, y, true), size.y, 0.4f);
  EXPECT_NEAR(extent(standing, y, false), 0.0f, 0.05f);
  EXPECT_NEAR(extent(standing, x, false), -size.x * 0.5f, 0.2f);
  EXPECT_NEAR(extent(standing, x, true), size.x * 0.5f, 0.2f);
  // The wreck must stay under 1.5 * 0.6 = 0.9, which is below the lowest top allowed to the
  // standing one.
  EXPECT_LT(extent(wreck, y, true), size.y * 0.6f);
}

TEST_F(UnitModelsTest, TheFieldLiesFlatWithLanesInFrontOfTheWallAndTheStripBehindIt) {
  game::LevelLayout layout;
  // The order is least x, greatest x, least z, greatest z, as the ground bounds checked below
  // show.
  layout.ground = {-7.0f, 7.0f, -6.0f, 31.0f};
  layout.wallPosition = {0.0f, 0.0f, 0.0f};
  layout.wallSize = {10.0f, 1.5f, 0.8f};
  GameObject& field = UnitModels::BuildField(Create("level"), layout);
  ExpectDrawable(field);
  for (const MeshFilter* filter : Drawn(field)) {
    EXPECT_LT(filter->sharedMesh->boundsMax().y - filter->sharedMesh->boundsMin().y, 0.05f) << "flat: no shadow";
  }
  const Mesh& ground = *Child(field, "Ground Surface")->GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_EQ(ground.boundsMin(), (Vector3{-7.0f, 0.0f, -6.0f}));
  EXPECT_EQ(ground.boundsMax(), (Vector3{7.0f, 0.0f, 31.0f}));
  const Mesh& lanes = *Child(field, "Lanes")->GetComponent<MeshFilter>()->sharedMesh;
  // The wall is 0.8 deep and centred on z = 0, so its faces are at 0.4 and -0.4. Lanes run from
  // 0.4 to the far edge at 31 and the rear strip from -6 to -0.4, leaving the wall's own depth
  // free. Across, the lanes keep to the wall's width of 10, from -5 to 5.
  EXPECT_NEAR(lanes.boundsMin().z, 0.4f, 1e-4f) << "from the wall's face";
  EXPECT_NEAR(lanes.boundsMax().z, 31.0f, 1e-4f);
  EXPECT_NEAR(lanes.boundsMin().x, -5.0f, 0.1f);
  EXPECT_NEAR(lanes.boundsMax().x, 5.0f, 0.1f);
  const Mesh& rear = *Child(field, "Rear Strip")->GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_NEAR(rear.boundsMin().z, -6.0f, 1e-4f);
  EXPECT_NEAR(rear.boundsMax().z, -0.4f, 1e-4f) << "up to the wall's back";
}

TEST_F(UnitModelsTest, TheBasePadIsALowDrawnPlatform) {
  GameObject& pad = UnitModels::BuildBaseModel(Create("spot"));
  ExpectDrawable(pad);
  // The mesh is read from the returned object itself, not from a child, so the pad's root has to
  // carry the MeshFilter.
  const Mesh& mesh = *pad.GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_LT(mesh.boundsMax().y, 0.15f);
  EXPECT_NEAR(mesh.boundsMin().y, 0.0f, 1e-4f);
}

}  // namespace
