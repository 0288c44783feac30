/*
 * Checks that played presets are recorded in order, that nothing is recorded while haptics are
 * off, and that the record is bounded.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

namespace {

using platform::HapticPreset;
using platform::Haptics;

// Haptics are engine-wide; every test starts switched on with no record.
class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() { Reset(); }
  ~HapticsTest() override { Reset(); }
  static void Reset() {
    Haptics::SetEnabled(true);
    Haptics::ClearRecord();
  }
};

TEST_F(HapticsTest, PlayRecordsPresetsInOrder) {
  Haptics::Play(HapticPreset::Success);
  Haptics::Play(HapticPreset::RigidImpact);
  EXPECT_EQ(Haptics::Played(), (std::vector<HapticPreset>{HapticPreset::Success, HapticPreset::RigidImpact}));
}

TEST_F(HapticsTest, DisabledHapticsRecordNothing) {
  Haptics::SetEnabled(false);
  EXPECT_FALSE(Haptics::enabled());
  Haptics::Play(HapticPreset::SoftImpact);
  EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(HapticsTest, RecordKeepsOnlyTheLatestPresets) {
  // Fills the record exactly, so the HeavyImpact that follows is one play too many. The size must
  // stay at kRecordCapacity with the new preset at the back, which means an earlier Selection has
  // to give way.
  for (std::size_t i = 0; i < Haptics::kRecordCapacity; ++i) Haptics::Play(HapticPreset::Selection);
  Haptics::Play(HapticPreset::HeavyImpact);
  ASSERT_EQ(Haptics::Played().size(), Haptics::kRecordCapacity);
  EXPECT_EQ(Haptics::Played().front(), HapticPreset::Selection);
  EXPECT_EQ(Haptics::Played().back(), HapticPreset::HeavyImpact);
}

}  // namespace
