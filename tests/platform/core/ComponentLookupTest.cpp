/*
 * Checks which components a lookup by class finds, on one object and down a hierarchy, and the
 * record of remembered answers behind it. The small classes below give lookups by exact class, by
 * base class and by an interface outside the Component hierarchy. Tests repeat their questions
 * where a fresh and a remembered answer must agree, and the last one works on a ComponentClass
 * record directly.
 */
#include <utility>
#include <vector>

#include "platform/core/ComponentClass.h"
#include "support/WorldFixture.h"

namespace {

using platform::Behaviour;
using platform::Component;
using platform::GameObject;

// A chain three deep, so a lookup for Shape must find a Ring through Circle, while Label stands
// outside it.
struct Shape : Behaviour {};
struct Circle : Shape {};
struct Ring : Circle {};
struct Label : Behaviour {};
// An interface beside Component, reached by a cross-cast.
struct Clickable {
  virtual ~Clickable() = default;
};
struct ClickableLabel : Label, Clickable {};

// Each N is a class of its own, which gives a test as many classes to ask about as it needs.
template <int N>
struct Marker : Behaviour {};

class ComponentLookupTest : public testing_support::WorldFixture {};

// The first lookup of a pair of classes asks RTTI and the second reads the
// remembered answer back, so every case is asked twice.
TEST_F(ComponentLookupTest, FindsTheFirstComponentOfTheClassOrDerivedFromIt) {
  GameObject& object = Create();
  // The order of adding decides the results below: label comes first, so it answers for Label,
  // Behaviour and Component although clickable matches all three as well.
  Label& label = object.AddComponent<Label>();
  Ring& ring = object.AddComponent<Ring>();
  ClickableLabel& clickable = object.AddComponent<ClickableLabel>();
  GameObject& bare = Create("bare");
  bare.AddComponent<Circle>();

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(object.GetComponent<Label>(), &label);
    EXPECT_EQ(object.GetComponent<Shape>(), &ring);
    EXPECT_EQ(object.GetComponent<Circle>(), &ring);
    EXPECT_EQ(object.GetComponent<Ring>(), &ring);
    EXPECT_EQ(object.GetComponent<ClickableLabel>(), &clickable);
    // The Clickable part lies at its own address inside the component, so the lookup has to return
    // an adjusted pointer.
    EXPECT_EQ(object.GetComponent<Clickable>(), static_cast<Clickable*>(&clickable));
    EXPECT_EQ(object.GetComponent<Behaviour>(), &label);
    EXPECT_EQ(object.GetComponent<Component>(), &label);
    // A base does not answer for a class derived from it: the Circle on this object is no Ring.
    EXPECT_EQ(bare.GetComponent<Ring>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Label>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Clickable>(), nullptr);
    EXPECT_NE(bare.GetComponent<Shape>(), nullptr);
  }
}

TEST_F(ComponentLookupTest, SkipsComponentsWaitingToBeDestroyed) {
  GameObject& object = Create();
  Circle& first = object.AddComponent<Circle>();
  Ring& second = object.AddComponent<Ring>();
  ASSERT_EQ(object.GetComponent<Shape>(), &first);

  // No frame runs between the destroy and the lookup, so the component must be passed over as soon
  // as it is queued.
  scene().Destroy(first);
  EXPECT_EQ(object.GetComponent<Shape>(), &second);
  scene().Destroy(second);
  EXPECT_EQ(object.GetComponent<Shape>(), nullptr);
}

TEST_F(ComponentLookupTest, ListsMatchesInHierarchyOrderThenAddOrder) {
  GameObject& root = Create("root");
  GameObject& child = scene().CreateObject("child", &root.transform());
  GameObject& grandchild = scene().CreateObject("grandchild", &child.transform());
  // Components are added to the deepest object first, so a list in order of creation would differ
  // from the expected hierarchy order.
  Ring& deepest = grandchild.AddComponent<Ring>();
  Circle& rootCircle = root.AddComponent<Circle>();
  root.AddComponent<Label>();
  Shape& rootShape = root.AddComponent<Shape>();
  Ring& childRing = child.AddComponent<Ring>();

  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Shape*> shapes;
    // The element type of the vector chooses the class to look for.
    root.GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&rootCircle, &rootShape, &childRing, &deepest}));
    std::vector<Ring*> rings;
    root.GetComponentsInChildren(rings);
    EXPECT_EQ(rings, (std::vector<Ring*>{&childRing, &deepest}));
  }
}

template <int... N>
std::vector<bool> FoundMarkers(const GameObject& object, std::integer_sequence<int, N...>) {
  // Elements of a braced list are evaluated from left to right, so the classes are asked about in
  // order and element N answers for Marker<N>.
  return {(object.GetComponent<Marker<N>>() != nullptr)...};
}

// A class asked about more classes than it keeps answers for still answers
// rightly, by asking RTTI each time.
TEST_F(ComponentLookupTest, AnswersRightlyPastTheRememberedClasses) {
  GameObject& object = Create();
  object.AddComponent<Label>();
  // A record keeps 16 answers, as the last test shows. Of the 30 markers asked about in order,
  // Marker<3> falls among the first 16 and Marker<27> after them.
  object.AddComponent<Marker<3>>();
  object.AddComponent<Marker<27>>();
  std::vector<bool> expected(30, false);
  expected[3] = expected[27] = true;

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(FoundMarkers(object, std::make_integer_sequence<int, 30>{}), expected);
  }
}

TEST(ComponentClassTest, RemembersAnswersUntilItsSlotsAreFull) {
  platform::ComponentClass record(1);
  EXPECT_EQ(record.Find(2), platform::ComponentClass::Answer::Unknown);
  // These are 38 answers for 16 slots: ids 2 to 17 are kept, and 18 to 39 find no room. Both late
  // ids checked below are multiples of 3, so their Yes was dropped and Unknown tells the caller to
  // ask again.
  for (platform::ComponentTypeId asked = 2; asked < 40; ++asked) record.Remember(asked, asked % 3 == 0);
  record.Remember(3, true);  // a second answer for the same class changes nothing

  using Answer = platform::ComponentClass::Answer;
  const std::vector<std::pair<platform::ComponentTypeId, Answer>> cases = {
      {2, Answer::No}, {3, Answer::Yes}, {9, Answer::Yes}, {17, Answer::No}, {18, Answer::Unknown}, {39, Answer::Unknown}};
  for (const auto& [asked, answer] : cases) EXPECT_EQ(record.Find(asked), answer) << asked;
}

}  // namespace
