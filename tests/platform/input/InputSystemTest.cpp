/*
 * Checks how queued pointer, touch, key and scroll events become state that can be read for a
 * frame. The tests queue events on the system, run frames to have them taken in, then read the
 * result. A release queued in the same frame as its press waits for the next frame, so neither
 * edge is lost. The closing tests read through the static Input facade, with and without an input
 * system in the world.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/WorldFixture.h"

namespace {

using platform::InputSystem;
using platform::KeyCode;
using platform::TouchPhase;
using platform::Vector2;

class InputSystemTest : public testing_support::WorldFixture {
 protected:
  // Initialised after the base fixture, so the system is part of the world before a test body
  // runs.
  InputSystem& input = InputSystem::Of(world);

  // Down, held and up of mouse button 0 after the next frame.
  struct Edges {
    bool down, held, up;
    friend bool operator==(const Edges&, const Edges&) = default;
  };
  // Runs the frame before reading, because queued events show nothing until then. Successive calls
  // in a test therefore describe successive frames.
  Edges NextFrame() {
    Frames(1);
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
  }
};

// Compares addresses: a second call on the same world must hand back the system the fixture
// already has.
TEST_F(InputSystemTest, OfAddsTheSystemOnce) { EXPECT_EQ(&InputSystem::Of(world), &input); }

TEST_F(InputSystemTest, PressAndReleaseEdgesHoldForExactlyOneFrame) {
  input.PointerDown({10, 20});
  EXPECT_EQ(NextFrame(), (Edges{true, true, false}));
  EXPECT_EQ(NextFrame(), (Edges{false, true, false}));
  input.PointerUp({10, 20});
  // In the release frame held is already false, so up and held do not overlap, while down and held
  // do.
  EXPECT_EQ(NextFrame(), (Edges{false, false, true}));
  EXPECT_EQ(NextFrame(), (Edges{false, false, false}));
}

TEST_F(InputSystemTest, NothingShowsBeforeTheFramePolls) {
  input.PointerDown({10, 20});
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), platform::Vector3::zero());
}

TEST_F(InputSystemTest, AQuickClickWithinOneFrameIsSpreadOverTwo) {
  input.PointerDown({1, 1});
  input.PointerUp({2, 2});
  input.PointerMove({3, 3});
  input.PointerDown({4, 4});

  // Only the press at (1, 1) is taken in this frame, so the position is not yet (4, 4).
  EXPECT_EQ(NextFrame(), (Edges{true, true, false}));
  EXPECT_EQ(input.mousePosition(), platform::Vector3(1, 1, 0));
  // The release waits, and the move and press behind it keep their order.
  EXPECT_EQ(NextFrame(), (Edges{false, false, true}));
  // This frame takes the release at (2, 2) and the move to (3, 3), then stops before the second
  // press, because the button has already changed once.
  EXPECT_EQ(input.mousePosition(), platform::Vector3(3, 3, 0));
  EXPECT_EQ(NextFrame(), (Edges{true, true, false}));
  EXPECT_EQ(input.mousePosition(), platform::Vector3(4, 4, 0));
}

TEST_F(InputSystemTest, ButtonsAreKeptApartAndUnknownOnesIgnored) {
  input.PointerDown({5, 5}, 1);
  // A press of an unknown button is dropped, and asking for button 7 or -1 answers false.
  input.PointerDown({5, 5}, 7);
  Frames(1);
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(7));
  EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST_F(InputSystemTest, ScrollSumsOverTheFrameThenResets) {
  input.Scroll({0, 1});
  input.Scroll({0.5f, 2});
  Frames(1);
  EXPECT_EQ(input.mouseScrollDelta(), Vector2(0.5f, 3));
  Frames(1);
  EXPECT_EQ(input.mouseScrollDelta(), Vector2::zero());
}

TEST_F(InputSystemTest, AFingerGoesThroughItsPhases) {
  input.TouchDown(3, {100, 100});
  Frames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);

  // A frame without events for the finger keeps it in the list and reports it as resting.
  Frames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

  input.TouchMove(3, {110, 100});
  input.TouchMove(3, {120, 90});
  Frames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(120, 90));
  // Both moves merge into one: the delta runs from the last frame's (100, 100) to (120, 90), not
  // from the point between.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(20, -10));

  input.TouchUp(3, {125, 90});
  Frames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(125, 90));

  // An ended touch can be read for one frame, with its final position, and is gone in the next.
  Frames(1);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, ATapWithinOneFrameStillBeginsAndEnds) {
  input.TouchDown(0, {50, 50});
  input.TouchUp(0, {50, 50});
  Frames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputSystemTest, FingersKeepTheirIdsAndOrder) {
  input.TouchDown(7, {1, 1});
  input.TouchDown(2, {2, 2});
  Frames(1);
  // The cancelled finger keeps index 0 for one more frame. Once it is dropped, finger 2 moves down
  // from index 1 to 0, so an index does not identify a finger across frames.
  input.TouchCancel(7);
  Frames(1);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  Frames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST_F(InputSystemTest, AMissingTouchIsLoggedAndEmpty) {
  // No finger is down, so even index 0 is out of range.
  const platform::Touch touch = input.GetTouch(0);
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Touch index 0 is out of range: 0 touches"));
}

TEST_F(InputSystemTest, KeysHaveTheSameEdges) {
  input.KeyDown(KeyCode::Space);
  input.KeyUp(KeyCode::Space);
  Frames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKey(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
  // The release was queued together with the press and is held back to this frame, as for mouse
  // buttons.
  Frames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputSystemTest, ReleaseAllLetsGoOfEverythingHeld) {
  input.PointerDown({1, 1});
  input.KeyDown(KeyCode::A);
  input.TouchDown(1, {1, 1});
  // The presses are still waiting when this is called, so they show first and their releases
  // follow a frame later. The finger ends as Canceled, where TouchUp would give Ended.
  input.ReleaseAll();
  Frames(1);
  EXPECT_TRUE(input.GetMouseButton(0));
  Frames(1);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputSystemTest, TheFacadeReadsTheCurrentWorld) {
  input.PointerDown({30, 40});
  input.TouchDown(0, {30, 40});
  input.Scroll({0, -1});
  Frames(1);
  // The facade takes no world as an argument, so it has to find the fixture's input system by
  // itself.
  EXPECT_TRUE(platform::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(platform::Input::GetMouseButton(0));
  EXPECT_EQ(platform::Input::mousePosition(), platform::Vector3(30, 40, 0));
  EXPECT_EQ(platform::Input::mouseScrollDelta(), Vector2(0, -1));
  EXPECT_EQ(platform::Input::touchCount(), 1);
  EXPECT_EQ(platform::Input::GetTouch(0).position, Vector2(30, 40));
}

// Uses no fixture, since InputSystemTest would add an input system to the world. Without one, the
// facade must answer with resting values.
TEST(InputFacadeTest, WithoutAnInputSystemNothingIsPressed) {
  platform::World world;
  world.Tick(1.0f / 60.0f);
  EXPECT_FALSE(platform::Input::GetMouseButton(0));
  EXPECT_FALSE(platform::Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(platform::Input::touchCount(), 0);
  EXPECT_EQ(platform::Input::mousePosition(), platform::Vector3::zero());
  EXPECT_FALSE(platform::Input::IsPointerOverUI());
}

}  // namespace
