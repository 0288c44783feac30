/*
 * Checks where a pointer press goes: to a canvas widget first, and to a world object under the
 * main camera only if the interface leaves it. The tests build a scene with the fixture's helpers,
 * queue events on the input system and run frames to have them dispatched. An object that is hit
 * gets its tap, then its press hook, and holds the press, so later moves and the release go to it
 * wherever the pointer is. Deactivating or destroying the object ends that hold for good. A press
 * and release queued together need two frames.
 */
#include "platform/input/PointerDispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenSizeScope.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// The default hook component of TappableBox, for tests that only ask how often a tap arrives.
struct TapCounter : platform::Behaviour {
  int taps = 0;
  void OnTap() override { ++taps; }
};

using Calls = std::vector<std::string>;

// Writes down every pointer hook it gets into `log`, with the point in whole
// pixels; the log outlives the object.
struct HoldRecorder : platform::Behaviour {
  // Not owned, and must be set before the first hook arrives, because the hooks write through it.
  // HeldBox sets it.
  Calls* log = nullptr;
  // Optional; runs inside the tap, after it is logged, so a test can change the scene before the
  // press hook would follow.
  std::function<void()> onTap;

  void OnTap() override {
    log->push_back("tap");
    if (onTap) onTap();
  }
  void OnPointerPress(Vector2 at) override { Record("press", at); }
  void OnPointerDrag(Vector2 at) override { Record("drag", at); }
  void OnPointerRelease(Vector2 at) override { Record("release", at); }

 private:
  // The cast cuts off fractions, so the tests use whole pixel positions.
  void Record(const char* hook, Vector2 at) {
    log->push_back(std::string(hook) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                   std::to_string(static_cast<int>(at.y)));
  }
};

// A 1080 × 1920 screen with a canvas at scale 1, so canvas units are pixels.
class PointerDispatchTest : public testing_support::WorldFixture {
 protected:
  GameObject& MakeCanvas(int sortingOrder = 0) {
    GameObject& object = Create("canvas");
    object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<platform::RectTransform>();
    return object;
  }

  // A widget box centred on `centre` (pixels from the bottom-left).
  GameObject& Box(GameObject& parent, Vector2 centre, Vector2 size = {200, 100}) {
    GameObject& object = scene().CreateObject("box", &parent.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    // With both anchors on one point, sizeDelta is the full size and does not add to the parent's.
    // The default box at (540, 960) spans x 440..640 and y 910..1010.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object;
  }

  // The listener keeps a reference to the counter, which must live as long as the button can be
  // clicked.
  platform::Button& MakeButton(GameObject& parent, Vector2 centre, int& clicks) {
    GameObject& object = Box(parent, centre);
    object.AddComponent<platform::Image>();
    auto& button = object.AddComponent<platform::Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // A main camera looking along +z at a box on the origin, which fills the
  // middle of the screen.
  template <typename Hooks = TapCounter>
  Hooks& TappableBox() {
    // Makes the camera only if there is none yet, so a test can ask for a second box and share the
    // camera.
    if (!platform::Camera::main()) {
      GameObject& cameraObject = Create("camera");
      cameraObject.tag = platform::Camera::kMainCameraTag;
      // The box reaches from -2 to 2 on each axis, so a ray through the middle of the screen meets
      // it 8 units ahead.
      cameraObject.transform().SetPosition({0, 0, -10});
      cameraObject.AddComponent<platform::Camera>();
    }
    GameObject& box = Create("target");
    box.AddComponent<platform::BoxCollider>().size = {4, 4, 4};
    return box.AddComponent<Hooks>();
  }
  HoldRecorder& HeldBox(Calls& log) {
    HoldRecorder& box = TappableBox<HoldRecorder>();
    box.log = &log;
    return box;
  }

  // Leaves nothing held at the end, so a test can make several clicks in a row.
  void Click(Vector2 point) {
    input.PointerDown(point);
    input.PointerUp(point);
    Frames(2);
  }

  // Sets the size that the pixel positions in the tests are worked out from; the centre is half of
  // each side, 540 and 960.
  testing_support::ScreenSizeScope screen{1080, 1920};
  platform::InputSystem& input = platform::InputSystem::Of(world);
  const Vector2 centre{540, 960};
};

TEST_F(PointerDispatchTest, AButtonClicksWhenThePressEndsOnIt) {
  int clicks = 0;
  platform::Button& button = MakeButton(MakeCanvas(), centre, clicks);

  input.PointerDown(centre);
  Frames(1);
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(clicks, 0);

  // 50 right and 20 up is within the button's half size of 100 by 50, so the release still counts
  // as on it.
  input.PointerUp(centre + Vector2{50, 20});
  Frames(1);
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, APressDraggedOffTheButtonShowsReleasedAndDoesNotClick) {
  int clicks = 0;
  platform::Button& button = MakeButton(MakeCanvas(), centre, clicks);
  const Vector2 outside = centre + Vector2{300, 0};

  input.PointerDown(centre);
  // 300 is well past the half width of 100. Press and move are taken in the same frame, so the
  // button already shows released when it is first read.
  input.PointerMove(outside);
  Frames(1);
  EXPECT_FALSE(button.pressed());
  // Coming back shows it pressed again: the button kept the press while the pointer was outside.
  input.PointerMove(centre);
  Frames(1);
  EXPECT_TRUE(button.pressed());
  input.PointerMove(outside);
  input.PointerUp(outside);
  // One frame is enough for this release, because its press was taken in an earlier one.
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerDispatchTest, OnlyTheLeftButtonPressesWidgets) {
  int clicks = 0;
  MakeButton(MakeCanvas(), centre, clicks);
  input.PointerDown(centre, 1);
  input.PointerUp(centre, 1);
  Frames(2);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerDispatchTest, TheTopmostButtonTakesThePress) {
  int low = 0;
  int high = 0;
  int later = 0;
  // Two rules are tried at two points. At the centre the higher sortingOrder wins, although that
  // canvas was made first; 500 pixels above, two siblings overlap and the later one wins. Both
  // losing buttons count into low, so one check covers them.
  GameObject& top = MakeCanvas(5);
  MakeButton(top, centre, high);
  GameObject& bottom = MakeCanvas(0);  // made later, still drawn below
  MakeButton(bottom, centre, low);
  MakeButton(bottom, centre + Vector2{0, 500}, low);
  MakeButton(bottom, centre + Vector2{0, 500}, later);  // a later sibling is drawn over

  Click(centre);
  Click(centre + Vector2{0, 500});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(PointerDispatchTest, AnImageOverAButtonCatchesThePressOnlyAsARaycastTarget) {
  for (const bool raycastTarget : {true, false}) {
    int clicks = 0;
    GameObject& canvas = MakeCanvas();
    MakeButton(canvas, centre, clicks);
    // The image covers the whole screen and is a later sibling, so it lies over the button. It is
    // not the button's child, so a press it catches does not reach the button.
    Box(canvas, centre, {1080, 1920}).AddComponent<platform::Image>().raycastTarget = raycastTarget;
    Click(centre);
    EXPECT_EQ(clicks, raycastTarget ? 0 : 1) << "raycastTarget " << raycastTarget;
    // Clears the scene for the next pass, whose click this canvas could otherwise catch. The
    // listener also refers to this pass's counter, which goes out of scope here.
    scene().Destroy(canvas);
    Frames(1);
  }
}

TEST_F(PointerDispatchTest, APressOnAChildImageGoesToTheButtonAboveIt) {
  int clicks = 0;
  platform::Button& button = MakeButton(MakeCanvas(), centre, clicks);
  // The anchors sit on the button's bottom-left corner, so (100, 50) is its middle and the image
  // covers it exactly. The image has no click of its own, and the press climbs to its parent.
  Box(button.gameObject(), {100, 50}, {200, 100}).AddComponent<platform::Image>();
  Click(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, HiddenButtonsDoNotCatchPresses) {
  int inactive = 0;
  int scaledAway = 0;
  int disabled = 0;
  GameObject& canvas = MakeCanvas();
  MakeButton(canvas, centre, inactive).gameObject().SetActive(false);
  MakeButton(canvas, centre, scaledAway).transform().SetLocalScale(platform::Vector3::zero());
  platform::Button& off = MakeButton(canvas, centre, disabled);
  off.SetEnabled(false);
  // The image is a component of its own and could still catch the press, so it is turned off along
  // with the button.
  off.gameObject().GetComponent<platform::Image>()->SetEnabled(false);
  TapCounter& target = TappableBox();

  Click(centre);
  EXPECT_EQ(inactive + scaledAway + disabled, 0);
  // The tap on the box shows that the press went past all three buttons, which zero clicks alone
  // would not prove.
  EXPECT_EQ(target.taps, 1);
}

TEST_F(PointerDispatchTest, ANonInteractableButtonBlocksThePressWithoutClicking) {
  int clicks = 0;
  MakeButton(MakeCanvas(), centre, clicks).SetInteractable(false);
  TapCounter& target = TappableBox();
  Click(centre);
  EXPECT_EQ(clicks, 0);
  // Unlike a hidden button, this one is still on screen, so it keeps the press from the box behind
  // it.
  EXPECT_EQ(target.taps, 0);
}

TEST_F(PointerDispatchTest, APressTheInterfaceLeavesTapsTheObjectUnderThePointer) {
  TapCounter& target = TappableBox();
  // Two counters sit on one object and the second is disabled, which shows that a tap skips
  // disabled behaviours.
  TapCounter& asleep = target.gameObject().AddComponent<TapCounter>();
  asleep.SetEnabled(false);
  int clicks = 0;
  MakeButton(MakeCanvas(), {100, 100}, clicks);

  input.PointerDown(centre);
  Frames(1);
  EXPECT_EQ(target.taps, 1);  // on the press, not the release
  input.PointerUp(centre);
  Frames(1);
  Click({100, 100});            // over the button: the interface keeps it
  Click({540, 1900});           // above the box: the ray misses
  EXPECT_EQ(target.taps, 1);
  EXPECT_EQ(asleep.taps, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, NoTapOutsideTheMainCamerasViewport) {
  TapCounter& target = TappableBox();
  // Moves the viewport one full width to the left, x from -1 to 0. The middle of the screen is
  // then outside it, although the box is still in front of the camera.
  world.scene().Find("camera")->GetComponent<platform::Camera>()->SetRect({-1, 0, 1, 1});
  Click(centre);
  EXPECT_EQ(target.taps, 0);
}

TEST_F(PointerDispatchTest, ToggleFlipsAndSliderFollowsThePointer) {
  GameObject& canvas = MakeCanvas();
  GameObject& toggleObject = Box(canvas, {200, 200});
  auto& toggle = toggleObject.AddComponent<platform::Toggle>();
  GameObject& sliderObject = Box(canvas, {540, 600}, {400, 50});  // spans x 340..740
  auto& slider = sliderObject.AddComponent<platform::Slider>();

  Click({200, 200});
  EXPECT_TRUE(toggle.isOn());

  input.PointerDown({440, 600});
  Frames(1);
  // The slider jumps to the point pressed: (440 - 340) / 400 is 0.25.
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  input.PointerMove({1000, 100});  // a drag may leave the slider and still move it
  input.PointerUp({1000, 100});
  Frames(2);
  // x = 1000 lies past the right end at 740, so the value stops at 1 instead of reaching (1000 -
  // 340) / 400, or 1.65.
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(PointerDispatchTest, ReleaseAllLetsGoWithoutClicking) {
  int clicks = 0;
  platform::Button& button = MakeButton(MakeCanvas(), centre, clicks);
  input.PointerDown(centre);
  Frames(1);
  // The pointer is still on the button, so an ordinary release here would click.
  input.ReleaseAll();
  Frames(1);
  EXPECT_FALSE(button.pressed());
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerDispatchTest, TheSystemTellsWhetherThePointerIsOverTheInterface) {
  int clicks = 0;
  MakeButton(MakeCanvas(), centre, clicks);
  input.PointerMove(centre);
  Frames(1);
  EXPECT_TRUE(input.IsPointerOverUI());
  // This point is on the canvas but on no widget, and an empty part of a canvas does not count as
  // interface.
  input.PointerMove({10, 10});
  Frames(1);
  EXPECT_FALSE(input.IsPointerOverUI());
}

TEST_F(PointerDispatchTest, TheObjectPressedHoldsThePressThroughItsMovesToTheRelease) {
  Calls calls;
  Calls asleepCalls;
  HoldRecorder& box = HeldBox(calls);
  HoldRecorder& asleep = box.gameObject().AddComponent<HoldRecorder>();
  // A separate log, so that a hook sent to the disabled component would show up here and not mix
  // with the others.
  asleep.log = &asleepCalls;
  asleep.SetEnabled(false);

  input.PointerDown(centre);
  Frames(1);
  input.PointerMove({600, 900});
  Frames(1);
  input.PointerMove({1000, 100});  // off the box: the hold stays with it
  input.PointerUp({1000, 100});
  Frames(2);
  input.PointerMove(centre);  // a move with nothing held reaches nobody
  Frames(1);

  // The last move and the release fall in one frame, yet the move still arrives as a drag of its
  // own before the release.
  EXPECT_EQ(calls, (Calls{"tap", "press 540,960", "drag 600,900", "drag 1000,100", "release 1000,100"}));
  EXPECT_TRUE(asleepCalls.empty());
}

TEST_F(PointerDispatchTest, TheInterfaceTakesThePressBeforeTheObjectBehindIt) {
  Calls calls;
  HeldBox(calls);
  int clicks = 0;
  MakeButton(MakeCanvas(), centre, clicks);

  input.PointerDown(centre);
  Frames(1);
  // 60 below the centre is off the button, whose half height is 50, but the button took the press
  // and the box hears nothing. Ending back on the button makes the click.
  input.PointerMove({600, 900});
  input.PointerUp(centre);
  Frames(2);

  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, ACancelledPressReleasesTheObjectWhereThePointerWasLast) {
  Calls calls;
  HeldBox(calls);
  input.PointerDown(centre);
  Frames(1);
  input.PointerMove({600, 900});
  Frames(1);
  // The call carries no position, so the release hook gets the last one seen, (600, 900).
  input.ReleaseAll();
  Frames(1);
  EXPECT_EQ(calls, (Calls{"tap", "press 540,960", "drag 600,900", "release 600,900"}));
}

// What happens to the held object between its press and the pointer's next
// moves; each of these ends the hold for good, cleanly.
struct LostHoldCase {
  const char* name;
  std::function<void(platform::Scene&, GameObject&)> interrupt;
  // Run after the first move: the object is back, the hold is not.
  std::function<void(GameObject&)> restore;
};

class PointerHoldLostTest : public PointerDispatchTest, public testing::WithParamInterface<LostHoldCase> {};

TEST_P(PointerHoldLostTest, NoHookReachesTheObjectAfterward) {
  Calls calls;
  GameObject& object = HeldBox(calls).gameObject();
  // A handle is kept because the destroyed case frees the object; it then resolves to null and
  // there is nothing to restore.
  const platform::ObjectHandle handle = object.handle();
  input.PointerDown(centre);
  Frames(1);

  GetParam().interrupt(scene(), object);
  // This move comes while the object is out of play and ends the hold. Only then is the object
  // restored, so the second move and the release prove that the hold does not come back.
  input.PointerMove({600, 900});
  Frames(1);
  GameObject* same = scene().Resolve(handle);
  if (same) GetParam().restore(*same);
  input.PointerMove({700, 800});
  input.PointerUp({700, 800});
  Frames(2);

  // A lost hold ends silently: the object gets no release hook for it either.
  EXPECT_EQ(calls, (Calls{"tap", "press 540,960"}));
}

// The last argument names each case for the test output. Googletest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hold, PointerHoldLostTest,
    testing::Values(
        LostHoldCase{"Deactivated", [](platform::Scene&, GameObject& object) { object.SetActive(false); },
                     [](GameObject& object) { object.SetActive(true); }},
        LostHoldCase{"ParentDeactivated",
                     [](platform::Scene& scene, GameObject& object) {
                       // The object's own active flag stays on here and only its new parent is
                       // switched off, so the state of its parents has to count as well.
                       GameObject& parent = scene.CreateObject("parent");
                       object.transform().SetParent(&parent.transform());
                       parent.SetActive(false);
                     },
                     [](GameObject& object) { object.transform().parent()->gameObject().SetActive(true); }},
        LostHoldCase{"Destroyed", [](platform::Scene& scene, GameObject& object) { scene.Destroy(object); },
                     [](GameObject&) {}}),
    [](const testing::TestParamInfo<LostHoldCase>& info) { return std::string(info.param.name); });

TEST_F(PointerDispatchTest, AnObjectMadeWhereADestroyedHeldOneWasGetsNothingOfItsHold) {
  Calls firstCalls;
  Calls secondCalls;
  HoldRecorder& first = HeldBox(firstCalls);
  input.PointerDown(centre);
  Frames(1);
  scene().Destroy(first.gameObject());
  Frames(1);  // freed at the frame's end; its slot may be handed out again

  HeldBox(secondCalls);
  // A hold that remembered only the slot would send this drag to the new box, whose log must stay
  // empty.
  input.PointerMove({600, 900});
  input.PointerUp({600, 900});
  Frames(2);
  EXPECT_EQ(firstCalls, (Calls{"tap", "press 540,960"}));
  EXPECT_TRUE(secondCalls.empty());
}

TEST_F(PointerDispatchTest, ATapHookThatPutsItsObjectAwayGetsNoHold) {
  Calls calls;
  HoldRecorder& box = HeldBox(calls);
  // The object is already inactive when the press hook would follow its tap, so no hold begins.
  box.onTap = [&box] { box.gameObject().SetActive(false); };
  input.PointerDown(centre);
  Frames(1);
  // Made active again before the pointer moves, so the missing hooks can only mean that the hold
  // never started.
  box.gameObject().SetActive(true);
  input.PointerMove({600, 900});
  input.PointerUp({600, 900});
  Frames(2);
  EXPECT_EQ(calls, (Calls{"tap"}));
}

}  // namespace
