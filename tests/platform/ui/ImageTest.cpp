/*
 * Checks that an image starts completely filled and that fill amounts outside 0 to 1 are clamped
 * when set.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

class ImageTest : public testing_support::WorldFixture {};

TEST_F(ImageTest, FillAmountStaysWithinZeroToOne) {
  platform::Image& image = Create("Bar").AddComponent<platform::Image>();
  EXPECT_EQ(image.fillAmount(), 1.0f);
  const struct {
    float input;
    float stored;
  } cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  // All inputs go to one image, so each must replace the last.
  for (const auto& c : cases) {
    image.SetFillAmount(c.input);
    EXPECT_EQ(image.fillAmount(), c.stored) << c.input;
  }
}

}  // namespace
