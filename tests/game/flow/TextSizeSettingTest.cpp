// The settings panel's text size: chosen on the panel, stored, and applied
// to the scene's canvases from the next start on.
#include "game/flow/TextSizeSetting.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/GameSceneFixture.h"

namespace {

using game::TextSizeSetting;

class TextSizeSettingTest : public testing_support::GameSceneFixture {
 protected:
  float CanvasScale() { return Object("Canvas").GetComponent<platform::Canvas>()->textScale; }
};

TEST_F(TextSizeSettingTest, LargeIsStoredAndEnlargesEveryLabel) {
  EXPECT_FLOAT_EQ(CanvasScale(), 1.0f);
  Seconds(1.0f);
  ASSERT_TRUE(InterfaceObject("ConfigButton").GetComponent<platform::Button>()->Click());
  Seconds(1.5f);  // every row of the panel has appeared
  ASSERT_TRUE(InterfaceObject("Large").GetComponent<platform::Button>()->Click());
  EXPECT_EQ(store.GetInt(TextSizeSetting::kKey, -1), 1);
  EXPECT_FLOAT_EQ(CanvasScale(), TextSizeSetting::kLargeScale);
  ASSERT_TRUE(InterfaceObject("Normal").GetComponent<platform::Button>()->Click());
  EXPECT_EQ(store.GetInt(TextSizeSetting::kKey, -1), 0);
  EXPECT_FLOAT_EQ(CanvasScale(), 1.0f);
}

// A later start: a setting that starts over the stored choice.
TEST_F(TextSizeSettingTest, AStoredChoiceAppliesAtStartAndAnUnknownOneReadsAsNormal) {
  const struct {
    int stored;
    float scale;
  } cases[] = {{1, TextSizeSetting::kLargeScale}, {7, 1.0f}, {0, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store.SetInt(TextSizeSetting::kKey, c.stored);
    Create("later start").AddComponent<TextSizeSetting>();
    Frames(1);
    EXPECT_FLOAT_EQ(CanvasScale(), c.scale);
  }
}

}  // namespace
