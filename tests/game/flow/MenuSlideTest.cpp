/*
 * Checks that the menu slides off the bottom of its canvas and back, both on a small hand-built
 * canvas and in the real game scene. The fixture gives the menu an animator with two short states,
 * and the tests fire triggers, run frames and read the menu's anchored height through Y. Distances
 * are measured from where the menu was built, so a full exit is that height minus the canvas
 * height.
 */
#include "game/flow/MenuSlide.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"

namespace {

using platform::AnimatorConditionMode;
using platform::AnimatorParameterType;

constexpr float kCanvasHeight = 1920.0f;

// A menu filling a reference canvas, with the two slide states and
// any-state triggers into them.
class MenuSlideTest : public testing_support::WorldFixture {
 protected:
  // Everything is created inside one build scope, canvas first, since the menu is parented to the
  // canvas. The animator is added before MenuSlide, so the slide finds its animator already on the
  // object.
  MenuSlideTest() {
    platform::AnimatorSystem::Of(world);
    const platform::Scene::BuildScope scope(scene());
    platform::GameObject& canvas = Create("canvas");
    canvas.AddComponent<platform::Canvas>();
    Fill(canvas);
    platform::GameObject& menuObject = scene().CreateObject("menu", &canvas.transform());
    menu = &Fill(menuObject);
    // An offset other than zero tells a return to the built position from a return to zero.
    menu->anchoredPosition.y = 40.0f;
    anim = &menuObject.AddComponent<platform::Animator>(Controller());
    menuObject.AddComponent<game::MenuSlide>();
  }

  // Anchors in opposite corners with a zero sizeDelta make the rect exactly as large as its
  // parent. The menu is therefore as high as the canvas, and that height is the length of the
  // slide.
  static platform::RectTransform& Fill(platform::GameObject& object) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
  }

  static std::shared_ptr<const platform::AnimatorController> Controller() {
    platform::AnimatorController::Definition definition;
    definition.parameters = {{"MoveIn", AnimatorParameterType::Trigger, 0.0f},
                             {"MoveOut", AnimatorParameterType::Trigger, 0.0f}};
    definition.states = {{"MoveIn", {"MoveIn", 0.3f, false, {}}, 1.0f, {}, {}, {}},
                         {"MoveOut", {"MoveOut", 0.3f, false, {}}, 1.0f, {}, {}, {}}};
    definition.transitions = {{"", "MoveIn", {{AnimatorConditionMode::If, "MoveIn", 0.0f}}},
                              {"", "MoveOut", {{AnimatorConditionMode::If, "MoveOut", 0.0f}}}};
    // The game starts in the shown state without any trigger, so entering it must not move the
    // menu.
    definition.entryState = "MoveIn";
    return platform::AnimatorController::Build(std::move(definition));
  }

  float Y() const { return menu->anchoredPosition.y; }

  platform::RectTransform* menu = nullptr;
  platform::Animator* anim = nullptr;
};

TEST_F(MenuSlideTest, MoveOutEasesTheMenuOffTheBottomAndMoveInBringsItBack) {
  Frames(1);
  EXPECT_FLOAT_EQ(Y(), 40.0f) << "the entry state is where the menu was built";

  anim->SetTrigger("MoveOut");
  // Nine frames are 0.15 s, half of the 0.3 s state, so the menu must be strictly between its two
  // ends.
  Frames(9);
  EXPECT_LT(Y(), 40.0f);
  EXPECT_GT(Y(), 40.0f - kCanvasHeight) << "on its way, not jumped";
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Y(), 40.0f - kCanvasHeight);

  anim->SetTrigger("MoveIn");
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(Y(), 40.0f);
}

TEST_F(MenuSlideTest, TurningBackMidwayHeadsHomeFromWhereTheMenuIs) {
  Frames(1);
  anim->SetTrigger("MoveOut");
  Frames(9);
  const float midway = Y();
  anim->SetTrigger("MoveIn");
  // This frame takes up the trigger. The return has to start from the current height, not from the
  // bottom end of the slide.
  Frames(1);
  EXPECT_FLOAT_EQ(Y(), midway) << "no jump at the turn";
  Frames(3);
  EXPECT_GT(Y(), midway);
  EXPECT_LT(Y(), 40.0f);
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(Y(), 40.0f);
}

TEST_F(MenuSlideTest, FollowsThePausedGameToo) {
  Frames(1);
  platform::Time::SetTimeScale(0.0f);
  // Play enters the state directly, and the slide must still run its full length with game time
  // stopped.
  anim->Play("MoveOut");
  Seconds(0.35f);
  // The time scale is static and would carry over into later tests, so it is put back here.
  platform::Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(Y(), 40.0f - kCanvasHeight);
}

// In the real scene: the menu leaves when a wave starts and stays away,
// though the trigger that showed it at start-up was never used; and it
// comes all the way back though preparing the level kills every tween.
using MenuSlideSceneTest = testing_support::GameSceneFixture;

TEST_F(MenuSlideSceneTest, TheMenuLeavesForPlayAndStaysAway) {
  const platform::RectTransform& rect = *menu().menuParent->gameObject().GetComponent<platform::RectTransform>();
  const float shown = rect.anchoredPosition.y;
  gm().SetPageState(game::GameManager::PageState::Play);
  Seconds(0.5f);
  // The distance is the menu's own height in the real scene, so the test holds whatever size the
  // scene gives it.
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, shown - rect.rect().height);
  gm().SetPageState(game::GameManager::PageState::MainMenu);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, shown);
}

}  // namespace
