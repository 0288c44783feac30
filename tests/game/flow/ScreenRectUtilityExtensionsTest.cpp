/*
 * Checks that one rect's placement on the screen can be copied onto another rect that lives under
 * a different parent. The fixture builds a source and a target under two unlike panels, and each
 * test copies from the source and pastes to the target. The paste comes in two forms: a static one
 * that takes a record, and a member one that uses the last copy the object made. Results are
 * compared as screen rects, because local values mean different things under different parents.
 */
#include "game/flow/ScreenRectUtilityExtensions.h"

#include <gtest/gtest.h>

#include "game/presentation/MenuUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using game::ScreenRectUtilityExtensions;
using platform::RectTransform;
using platform::Vector2;

class ScreenRectUtilityExtensionsTest : public testing_support::WorldFixture {
 protected:
  ScreenRectUtilityExtensionsTest() {
    platform::GameObject& canvas = Create("Canvas");
    canvas.AddComponent<platform::Canvas>();
    ui.Panel(canvas, {0, 0}, {1, 1});
    // The two live under differently placed and scaled panels, as the
    // hand and the play button do.
    platform::GameObject& left = ui.Box("Left", canvas, {0.2f, 0.3f}, {40, -60}, {400, 400});
    // The halved panel and the doubled source cancel out, 0.5 × 2 = 1, so a paste that took over
    // the source's local scale of 2 under the unscaled right panel would come out twice too large.
    left.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    platform::GameObject& right = ui.Box("Right", canvas, {0.8f, 0.1f}, {0, 0}, {300, 300});
    source = ui.Box("Source", left, {1.0f, 1.0f}, {-30, -20}, {120, 80}).GetComponent<RectTransform>();
    // An off-centre pivot that differs on the two axes shows up a paste that assumes the centre or
    // swaps the axes.
    source->pivot = {0.25f, 0.75f};
    source->gameObject().transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    target = ui.Box("Target", right, {0.5f, 0.5f}, {10, 10}, {60, 60}).GetComponent<RectTransform>();
  }
  // Gives the pivot as a point on the screen. For a box of 120 by 80 with the pivot at 0.25 and
  // 0.75, that is the box's corner plus 30 and 60.
  static Vector2 Pivot(const RectTransform& rect) {
    const platform::Rect box = rect.ScreenRect();
    return {box.x + box.width * rect.pivot.x, box.y + box.height * rect.pivot.y};
  }

  game::MenuUi ui{scene()};
  RectTransform* source = nullptr;
  RectTransform* target = nullptr;
  ScreenRectUtilityExtensions placements;
};

TEST_F(ScreenRectUtilityExtensionsTest, APastedRecordPutsThePivotWhereTheSourceStandsAndKeepsTheTargetsScale) {
  const ScreenRectUtilityExtensions::CopiedProperties record = placements.CopyWorldTransform(*source);
  ScreenRectUtilityExtensions::PasteWorldTransform(target, record);
  EXPECT_NEAR(Pivot(*target).x, Pivot(*source).x, 0.01f);
  EXPECT_NEAR(Pivot(*target).y, Pivot(*source).y, 0.01f);
  EXPECT_EQ(target->pivot, source->pivot);
  EXPECT_EQ(target->sizeDelta, source->sizeDelta);
  // Pasting a record leaves the target's own scale as it was, so only the pivot point is compared
  // here, not the whole screen rect.
  EXPECT_EQ(target->gameObject().transform().localScale(), platform::Vector3::one());
}

TEST_F(ScreenRectUtilityExtensionsTest, TheLastCopyPastesWithItsScaleOverTheParents) {
  // The returned record is dropped on purpose: the object keeps the copy itself, and the member
  // paste reads it from there.
  placements.CopyWorldTransform(*source);
  placements.PasteWorldTransform(target);
  const platform::Rect copied = source->ScreenRect();
  const platform::Rect pasted = target->ScreenRect();
  EXPECT_NEAR(pasted.x, copied.x, 0.01f);
  EXPECT_NEAR(pasted.y, copied.y, 0.01f);
  EXPECT_NEAR(pasted.width, copied.width, 0.01f);
  EXPECT_NEAR(pasted.height, copied.height, 0.01f);
}

TEST_F(ScreenRectUtilityExtensionsTest, AMissingTargetIsLoggedAndNothingElseHappens) {
  const ScreenRectUtilityExtensions::CopiedProperties record = placements.CopyWorldTransform(*source);
  ScreenRectUtilityExtensions::PasteWorldTransform(nullptr, record);
  placements.PasteWorldTransform(nullptr);
  // One error from each form of paste.
  EXPECT_EQ(log.Count(platform::LogLevel::Error, ScreenRectUtilityExtensions::kMissingTarget), 2);
  // Before any copy there is nothing to paste.
  const Vector2 before = target->anchoredPosition;
  // A new object has made no copy, so its paste must leave the target where it is.
  ScreenRectUtilityExtensions().PasteWorldTransform(target);
  EXPECT_EQ(target->anchoredPosition, before);
}

}  // namespace
