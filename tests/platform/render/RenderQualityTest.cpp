/*
 * Checks the table of quality levels, the choice of the current one, and how that choice scales
 * particle bursts. Levels are looked up by name to get an index, which SetLevel accepts or
 * refuses.
 */
#include "platform/render/RenderQuality.h"

#include <gtest/gtest.h>

namespace {

using platform::QualitySettings;

class RenderQualityTest : public ::testing::Test {
 protected:
  // The level is global, so it is put back here, which also happens when an assertion ends a test
  // early.
  ~RenderQualityTest() override { QualitySettings::SetLevel(QualitySettings::kDefaultLevel); }
};

TEST_F(RenderQualityTest, LevelsAreFoundByNameAndUnknownOnesChangeNothing) {
  EXPECT_EQ(QualitySettings::kLevels[QualitySettings::kDefaultLevel].name, "Balanced");
  const int performant = QualitySettings::Find("Performant");
  ASSERT_GE(performant, 0);
  EXPECT_EQ(QualitySettings::Find("performant"), -1) << "names match exactly";
  EXPECT_TRUE(QualitySettings::SetLevel(performant));
  EXPECT_FALSE(QualitySettings::current().shadows);
  // There are two levels, so 2 is the first index past the end.
  for (const int bad : {-1, 2, 99}) EXPECT_FALSE(QualitySettings::SetLevel(bad)) << bad;
  EXPECT_EQ(QualitySettings::level(), performant);
}

TEST_F(RenderQualityTest, PerformantDrawsHalfOfEachBurstButNeverNoneOfIt) {
  struct Case {
    int count;
    int balanced;
    int performant;
  };
  // Half is rounded up, so 7 gives 4 and 1 stays 1, while zero and negative counts give 0.
  for (const Case c : {Case{0, 0, 0}, Case{-3, 0, 0}, Case{1, 1, 1}, Case{2, 2, 1}, Case{7, 7, 4}, Case{20, 20, 10}}) {
    QualitySettings::SetLevel(QualitySettings::Find("Balanced"));
    EXPECT_EQ(QualitySettings::ParticlesDrawn(c.count), c.balanced) << c.count;
    QualitySettings::SetLevel(QualitySettings::Find("Performant"));
    EXPECT_EQ(QualitySettings::ParticlesDrawn(c.count), c.performant) << c.count;
  }
}

}  // namespace
