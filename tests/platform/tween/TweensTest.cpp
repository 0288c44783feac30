/*
 * Checks what the Tweens factories animate: transform properties, rotations, colour fields, values
 * behind a getter and setter, and position shakes. The plain tweens are sampled at half time,
 * where a linear ease gives the midpoint, and again on the last frame, where the target must be
 * matched exactly. Shakes have no simple midpoint, so the derived fixture records the offset after
 * each frame and the tests examine the whole path.
 */
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenSystem.h"
#include "support/WorldFixture.h"

namespace platform {
namespace {

// A component holding a colour, as an image or a material does.
struct Tint : Component {
  // White gives every channel a start of 1, from which the expected midpoints are worked out.
  Color color = Color::white();
};

// What each kind of tween drives and how it gets there.
class TweensTest : public testing_support::WorldFixture {};

TEST_F(TweensTest, TransformTweensDriveTheirOwnProperty) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<Vector3(const Transform&)> read;
    Vector3 half;
    Vector3 end;
  };
  // The object sits under a parent at x = 10 with its local position at zero.
  const Case cases[] = {
      {"world position", [](Transform& t) { return Tweens::Move(t, {12.0f, 0.0f, 0.0f}, 1.0f); },
       [](const Transform& t) { return t.position(); }, {11.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}},
      {"local position", [](Transform& t) { return Tweens::MoveLocal(t, {0.0f, 4.0f, 0.0f}, 1.0f); },
       [](const Transform& t) { return t.localPosition(); }, {0.0f, 2.0f, 0.0f}, {0.0f, 4.0f, 0.0f}},
      {"local scale", [](Transform& t) { return Tweens::Scale(t, Vector3::zero(), 1.0f); },
       [](const Transform& t) { return t.localScale(); }, {0.5f, 0.5f, 0.5f}, Vector3::zero()},
  };
  // Each case builds its own parent and child, so no transform carries over. The child starts at
  // world x = 10, which is why a world move to 12 is at 11 by half time, while the local move
  // starts from zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = Create("parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    Transform& transform = scene().CreateObject("child", &parent.transform()).transform();
    transform.SetLocalPosition(Vector3::zero());

    // The linear ease replaces the default OutQuad, which would be three quarters of the way at
    // half time instead of at the midpoint.
    c.start(transform).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_TRUE(Vector3::Approximately(c.read(transform), c.half, 1e-4f));
    Frames(30);
    EXPECT_EQ(c.read(transform), c.end);
  }
}

TEST_F(TweensTest, RotateTurnsAlongTheShorterArcAndLandsExactly) {
  Transform& transform = Create().transform();
  const Quaternion end = Quaternion::Euler(0.0f, 270.0f, 0.0f);
  Tweens::Rotate(transform, end, 1.0f).SetEase(Ease::Linear);

  Frames(30);
  // 270 degrees one way is 90 the other: half time is 45 degrees in.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), transform.rotation()), 45.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(transform.rotation(), end), 45.0f, 0.05f);
  Frames(30);
  // An exact comparison: the last frame has to land on the given quaternion itself, not on a
  // nearly equal interpolated one.
  EXPECT_EQ(transform.rotation(), end);
}

TEST_F(TweensTest, RotateTakesEulerDegreesAndLocalRotationIgnoresTheParent) {
  GameObject& parent = Create("parent");
  // The parent's quarter turn would show up in the child's result if the local tween worked in
  // world space.
  parent.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Transform& child = scene().CreateObject("child", &parent.transform()).transform();
  Transform& other = Create("other").transform();

  Tweens::RotateLocal(child, Quaternion::Euler(30.0f, 0.0f, 0.0f), 0.5f);
  // This overload takes Euler angles in degrees, and must land on the same rotation as the
  // matching Quaternion::Euler.
  Tweens::Rotate(other, Vector3{0.0f, 0.0f, 60.0f}, 0.5f);
  Frames(30);
  EXPECT_EQ(child.localRotation(), Quaternion::Euler(30.0f, 0.0f, 0.0f));
  EXPECT_EQ(other.rotation(), Quaternion::Euler(0.0f, 0.0f, 60.0f));
}

TEST_F(TweensTest, ColourAndAlphaTweensChangeTheField) {
  GameObject& object = Create();
  Tint& tint = object.AddComponent<Tint>();
  // Two components of one type on the same object, so each tween has to drive the field it was
  // given.
  Tint& faded = object.AddComponent<Tint>();
  Tweens::ColorTo(tint.color, object, Color(0.0f, 0.5f, 1.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(faded.color, object, 0.0f, 1.0f).SetEase(Ease::Linear);

  Frames(30);
  EXPECT_NEAR(tint.color.r, 0.5f, 1e-4f);
  // Green goes from 1 to 0.5, so its midpoint is 0.75.
  EXPECT_NEAR(tint.color.g, 0.75f, 1e-4f);
  EXPECT_NEAR(tint.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(faded.color.a, 0.5f, 1e-4f);
  // Fade touches alpha alone; the other channels keep their start value.
  EXPECT_EQ(faded.color.r, 1.0f);
  Frames(30);
  EXPECT_EQ(tint.color, Color(0.0f, 0.5f, 1.0f, 0.0f));
  EXPECT_EQ(faded.color, Color(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(TweensTest, ValueTweensGoThroughGetterAndSetter) {
  Vector3 point{1.0f, 1.0f, 1.0f};
  Color colour = Color::black();
  int reads = 0;
  // The getter counts its calls because the start value should be read once and kept. Reading it
  // again each frame would take the setter's own output as a new start.
  Tweens::To([&] { ++reads; return point; }, [&point](Vector3 v) { point = v; }, Vector3{3.0f, 1.0f, -1.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To([&colour] { return colour; }, [&colour](Color c) { colour = c; }, Color::white(), 1.0f)
      .SetEase(Ease::Linear);

  Frames(30);
  EXPECT_TRUE(Vector3::Approximately(point, Vector3{2.0f, 1.0f, 0.0f}, 1e-4f));
  EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
  // Black and white are both opaque, so alpha must hold at 1 throughout.
  EXPECT_EQ(colour.a, 1.0f);
  Frames(30);
  EXPECT_EQ(point, Vector3(3.0f, 1.0f, -1.0f));
  EXPECT_EQ(colour, Color::white());
  EXPECT_EQ(reads, 1);
}

class TweenShakeTest : public TweensTest {
 protected:
  // Offsets from the start, one per frame, until the shake ends.
  std::vector<Vector3> Record(Transform& transform, const Tween& tween, int maxFrames) {
    // Offsets are relative to where the object stands now, so this has to be called before the
    // tween's first frame.
    const Vector3 start = transform.localPosition();
    std::vector<Vector3> offsets;
    // The frame limit keeps a shake that does not end from looping forever.
    for (int i = 0; i < maxFrames && tween.IsActive(); ++i) {
      Frames(1);
      // Recorded after the step, so the frame on which the tween ends is included and the last
      // entry is the final resting offset.
      offsets.push_back(transform.localPosition() - start);
    }
    return offsets;
  }

  // Runs a one-second shake from an off-origin position and returns its offsets. The limit of 120
  // frames is twice the expected length, so an overlong shake shows up as extra entries. The
  // checks for ending and for returning to the start sit here and cover each test that calls it.
  std::vector<Vector3> Shake(float strength, float randomness, bool fadeOut) {
    Transform& transform = Create("camera").transform();
    transform.SetLocalPosition({2.0f, 3.0f, -10.0f});
    const Tween tween = Tweens::ShakePosition(transform, 1.0f, strength, 10, randomness, fadeOut);
    std::vector<Vector3> offsets = Record(transform, tween, 120);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(transform.localPosition(), Vector3(2.0f, 3.0f, -10.0f));
    return offsets;
  }
};

TEST_F(TweenShakeTest, EndsAtTheStartAndStaysWithinStrength) {
  const std::vector<Vector3> offsets = Shake(0.5f, 90.0f, false);
  ASSERT_EQ(offsets.size(), 60u);
  float largest = 0.0f;
  for (const Vector3& offset : offsets) {
    EXPECT_LE(offset.magnitude(), 0.5f + 1e-4f);
    largest = std::max(largest, offset.magnitude());
  }
  // A lower bound as well, since a shake that hardly moved would also pass the limit above.
  EXPECT_GT(largest, 0.25f);
  EXPECT_EQ(offsets.back(), Vector3::zero());
}

TEST_F(TweenShakeTest, FadeOutShrinksTheLaterShakes) {
  const std::vector<Vector3> offsets = Shake(1.0f, 90.0f, true);
  float early = 0.0f;
  float late = 0.0f;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    // A reference to whichever maximum this frame belongs to: of 60 offsets, indices 0 to 29 count
    // as early and 30 to 59 as late.
    float& half = i < offsets.size() / 2 ? early : late;
    half = std::max(half, offsets[i].magnitude());
  }
  EXPECT_LT(late, 0.6f);
  EXPECT_LT(late, early);
}

TEST_F(TweenShakeTest, WithoutRandomnessItSwingsAlongOneLine) {
  const std::vector<Vector3> offsets = Shake(1.0f, 0.0f, false);
  const Vector3 line = offsets[3].normalized();
  for (const Vector3& offset : offsets) {
    // The cross product of parallel vectors is zero whichever way they point, so swings to both
    // sides of the start pass.
    EXPECT_NEAR(Vector3::Cross(line, offset).magnitude(), 0.0f, 1e-4f);
  }
}

TEST_F(TweenShakeTest, AxisStrengthsBoundEachAxisAndTheSeedReplaysThePath) {
  Transform& transform = Create().transform();
  const auto run = [&] {
    // Reseeding before the tween is made lets both runs draw the same random numbers, whether at
    // creation or during the shake.
    Random::InitState(99);
    const Tween tween = Tweens::ShakePosition(transform, 0.5f, Vector3{2.0f, 0.0f, 0.25f}, 20);
    return Record(transform, tween, 60);
  };
  const std::vector<Vector3> first = run();
  for (const Vector3& offset : first) {
    EXPECT_LE(std::abs(offset.x), 2.0f + 1e-4f);
    // An axis with zero strength must not move at all, so there is no tolerance here.
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_LE(std::abs(offset.z), 0.25f + 1e-4f);
  }
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace platform
