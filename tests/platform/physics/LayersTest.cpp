/*
 * Checks the table that ties layer numbers to names and the bit masks made from them. The table is
 * shared by the whole process, so a name defined in one test is still there in later ones. Lookups
 * of unknown names or numbers give -1, an empty name or an empty mask, and refused definitions log
 * a warning.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/Layers.h"

namespace {

using platform::Layers;
using platform::LogCapture;
using platform::LogLevel;

TEST(LayersTest, PredeclaredLayersHaveNamesAndMasks) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", Layers::Default}, {"UI", Layers::UI}, {"Ground", Layers::Ground},
                        {"Units", Layers::Units}};
  for (const Case& c : cases) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
    EXPECT_EQ(Layers::GetMask({c.name}), 1 << c.layer) << c.name;
  }
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Layers::LayerToName(31), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  // Bit 31 is the sign bit of a 32-bit int, so this mask is negative, and the expected value needs
  // the cast.
  EXPECT_EQ(Layers::MaskOf(31), static_cast<int>(0x80000000u));
  EXPECT_EQ(Layers::MaskOf(-1), 0);
}

TEST(LayersTest, GetMaskCombinesNamesAndLogsUnknownOnes) {
  LogCapture log;
  EXPECT_EQ(Layers::GetMask({"Ground", "Units"}), (1 << Layers::Ground) | (1 << Layers::Units));
  // The unknown name adds no bit and the known one still counts.
  EXPECT_EQ(Layers::GetMask({"Ground", "Nowhere"}), 1 << Layers::Ground);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No layer named 'Nowhere'"));
}

TEST(LayersTest, DefineNamesOnlyFreeLayersWithFreeNames) {
  LogCapture log;
  // The table outlives tests, so this layer may already carry the name.
  ASSERT_TRUE(Layers::Define(20, "Map"));
  // Repeating the same number and name succeeds, so setup code may run more than once.
  EXPECT_TRUE(Layers::Define(20, "Map"));
  EXPECT_EQ(Layers::NameToLayer("Map"), 20);
  EXPECT_EQ(Layers::GetMask({"Map"}), 1 << 20);

  struct Case {
    int layer;
    const char* name;
    const char* warning;
  };
  const Case refused[] = {
      {20, "Sea", "Layer 20 is already named 'Map'"},
      {21, "Map", "Layer name 'Map' is already used by layer 20"},
      {32, "Beyond", "Layer 32 can't be named 'Beyond'"},
      {-1, "Below", "Layer -1 can't be named 'Below'"},
      {22, "", "Layer 22 can't be named ''"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(Layers::Define(c.layer, c.name)) << c.warning;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.warning;
  }
  // The refused attempt to reuse 'Map' must leave layer 21 unnamed.
  EXPECT_EQ(Layers::LayerToName(21), "");
}

}  // namespace
