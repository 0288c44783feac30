#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

// The world values composed afresh from the local ones up the chain, the
// way every read did before world values were kept.
struct Composed {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

Composed Compose(const Transform& transform) {
  if (!transform.parent()) return {transform.localPosition(), transform.localRotation(), transform.localScale()};
  const Composed parent = Compose(*transform.parent());
  return {parent.position + parent.rotation * Vector3::Scale(parent.scale, transform.localPosition()),
          parent.rotation * transform.localRotation(), Vector3::Scale(parent.scale, transform.localScale())};
}

// A chain of three under a root, each read once so every value is kept,
// then one change somewhere up the chain: every read after it must equal
// the chain composed afresh, bit for bit.
class TransformTest : public testing_support::WorldFixture {
 protected:
  TransformTest() {
    root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    root.transform().SetLocalRotation(Quaternion::Euler({0.0f, 30.0f, 0.0f}));
    middle.transform().SetLocalPosition({0.5f, 0.0f, -2.0f});
    middle.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    leaf.transform().SetLocalPosition({0.0f, 1.0f, 0.25f});
    leaf.transform().SetLocalRotation(Quaternion::Euler({10.0f, 0.0f, 5.0f}));
    ReadAll();
  }

  void ReadAll() {
    for (const GameObject* object : {&root, &middle, &leaf, &other}) {
      (void)object->transform().position();
      (void)object->transform().rotation();
      (void)object->transform().lossyScale();
    }
  }

  void ExpectFresh(const GameObject& object) {
    const Composed expected = Compose(object.transform());
    const Transform& transform = object.transform();
    EXPECT_EQ(transform.position(), expected.position) << object.name();
    // Quaternions compare by angle; these must be the same numbers.
    const Quaternion rotation = transform.rotation();
    EXPECT_TRUE(rotation.x == expected.rotation.x && rotation.y == expected.rotation.y &&
                rotation.z == expected.rotation.z && rotation.w == expected.rotation.w)
        << object.name();
    EXPECT_EQ(transform.lossyScale(), expected.scale) << object.name();
  }

  // Public, for the cases' changes below.
 public:
  GameObject& root = Create("root");
  GameObject& middle = scene().CreateObject("middle", &root.transform());
  GameObject& leaf = scene().CreateObject("leaf", &middle.transform());
  GameObject& other = Create("other");
};

TEST_F(TransformTest, EveryReadAfterAChangeUpTheChainIsTheChainComposedAfresh) {
  struct Case {
    std::string name;
    std::function<void(TransformTest&)> change;
  };
  const std::vector<Case> cases = {
      {"root moved", [](TransformTest& t) { t.root.transform().SetPosition({-4.0f, 0.0f, 9.0f}); }},
      {"root turned", [](TransformTest& t) { t.root.transform().Rotate({0.0f, 45.0f, 0.0f}); }},
      {"root turned in world space",
       [](TransformTest& t) { t.root.transform().Rotate({15.0f, 0.0f, 0.0f}, platform::Space::World); }},
      {"middle scaled", [](TransformTest& t) { t.middle.transform().SetLocalScale({1.0f, 3.0f, 0.5f}); }},
      {"middle moved in world space", [](TransformTest& t) { t.middle.transform().SetPosition({7.0f, 1.0f, 1.0f}); }},
      {"middle turned to look", [](TransformTest& t) { t.middle.transform().LookAt({0.0f, 0.0f, 20.0f}); }},
      {"leaf translated", [](TransformTest& t) { t.leaf.transform().Translate({1.0f, 0.0f, 0.0f}); }},
      {"middle moved under another, world placement kept",
       [](TransformTest& t) { t.middle.transform().SetParent(&t.other.transform()); }},
      {"middle moved under another, local values kept",
       [](TransformTest& t) { t.middle.transform().SetParent(&t.other.transform(), false); }},
      {"middle taken to the root", [](TransformTest& t) { t.middle.transform().SetParent(nullptr, false); }},
      {"leaf moved under the root", [](TransformTest& t) { t.leaf.transform().SetParent(&t.root.transform(), false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(*this);
    for (const GameObject* object : {&root, &middle, &leaf, &other}) ExpectFresh(*object);
    // Two changes in a row with no read between, the second further up.
    other.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    root.transform().SetLocalPosition(root.transform().localPosition() + Vector3{0.0f, 0.0f, 1.0f});
    for (const GameObject* object : {&root, &middle, &leaf, &other}) ExpectFresh(*object);
  }
}

// A child made under a parent whose world values are kept, and a parent
// moved while its child was never read.
TEST_F(TransformTest, NewAndUnreadChildrenFollowTheirParents) {
  GameObject& late = scene().CreateObject("late", &leaf.transform());
  late.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  ExpectFresh(late);

  GameObject& unread = scene().CreateObject("unread", &root.transform());
  unread.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
  root.transform().SetPosition({0.0f, 5.0f, 0.0f});
  ExpectFresh(unread);
  ExpectFresh(late);
}

// Points to and from a transform's space go through the kept values too.
TEST_F(TransformTest, PointsRoundTripThroughAMovedChain) {
  const Vector3 point{3.0f, -1.0f, 2.0f};
  root.transform().SetPosition({10.0f, 0.0f, 0.0f});
  const Vector3 there = leaf.transform().TransformPoint(point);
  const Vector3 back = leaf.transform().InverseTransformPoint(there);
  EXPECT_NEAR(back.x, point.x, 1e-4f);
  EXPECT_NEAR(back.y, point.y, 1e-4f);
  EXPECT_NEAR(back.z, point.z, 1e-4f);
}

}  // namespace
