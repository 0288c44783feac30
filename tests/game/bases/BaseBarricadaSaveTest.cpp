/*
 * Turns a barricade record into JSON text and back, and checks what a reader gets when that text
 * is damaged. One test writes a record, reads it back and compares all three members; the
 * parameterised one feeds a table of broken texts to FromJson. Both hand FromJson the same tuning,
 * which supplies the price and health when the text gives none that can be used, and both look at
 * the warning string it may fill.
 */
#include "game/bases/BaseBarricadaSave.h"

#include <string>

#include <gtest/gtest.h>

#include "game/economy/BaseStats.h"

namespace {

using game::BaseBarricadaSave;

// The fault table repeats 30 and 400 as literals, so a change here must be made there too. The
// round-trip record uses other numbers, so a read that fell back on the tuning would show.
game::BaseStats Tuning() {
  game::BaseStats stats;
  stats.basePrice = 30.0f;
  stats.baseHealth = 400.0f;
  return stats;
}

TEST(BaseBarricadaSaveTest, ARecordReadsBackInItsMemberOrder) {
  const BaseBarricadaSave save{3, 45.5f, 520.0f};
  EXPECT_EQ(save.ToJson(), R"({"currentLevel":3,"basePrice":45.5,"baseHealth":520.0})");
  std::string warning;
  const BaseBarricadaSave back = BaseBarricadaSave::FromJson(save.ToJson(), Tuning(), &warning);
  EXPECT_EQ(back.currentLevel, 3);
  EXPECT_FLOAT_EQ(back.basePrice, 45.5f);
  EXPECT_FLOAT_EQ(back.baseHealth, 520.0f);
  EXPECT_TRUE(warning.empty()) << warning;
}

struct FaultyRecord {
  const char* name;
  const char* text;
  int level;
  float basePrice;
  float baseHealth;
  // True only for text that is no JSON object at all; a missing or unusable member is replaced
  // without a warning.
  bool warns;
};

class BaseBarricadaSaveFaultTest : public ::testing::TestWithParam<FaultyRecord> {};

// Whatever is wrong with a member, the wall keeps a health it can stand with.
TEST_P(BaseBarricadaSaveFaultTest, KeepsTheTuningForWhatItCannotUse) {
  const FaultyRecord& c = GetParam();
  std::string warning;
  const BaseBarricadaSave save = BaseBarricadaSave::FromJson(c.text, Tuning(), &warning);
  EXPECT_EQ(save.currentLevel, c.level);
  EXPECT_FLOAT_EQ(save.basePrice, c.basePrice);
  EXPECT_FLOAT_EQ(save.baseHealth, c.baseHealth);
  EXPECT_EQ(!warning.empty(), c.warns) << warning;
}

// Members are judged one by one: in NegativeLevel the level -4 becomes 0 while 35 and 500 are
// kept. Each name becomes part of a test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, BaseBarricadaSaveFaultTest,
    ::testing::Values(FaultyRecord{"NotJson", "{currentLevel:", 0, 30.0f, 400.0f, true},
                      FaultyRecord{"NotAnObject", "[1,2]", 0, 30.0f, 400.0f, true},
                      FaultyRecord{"OnlyTheLevel", R"({"currentLevel":2})", 2, 30.0f, 400.0f, false},
                      FaultyRecord{"NullHealth", R"({"currentLevel":1,"basePrice":40,"baseHealth":null})", 1, 40.0f,
                                   400.0f, false},
                      FaultyRecord{"ZeroAndNegative", R"({"currentLevel":1,"basePrice":0,"baseHealth":-5})", 1,
                                   30.0f, 400.0f, false},
                      FaultyRecord{"HealthAsText", R"({"currentLevel":1,"baseHealth":"lots"})", 1, 30.0f, 400.0f,
                                   false},
                      FaultyRecord{"NegativeLevel", R"({"currentLevel":-4,"basePrice":35,"baseHealth":500})", 0,
                                   35.0f, 500.0f, false}),
    [](const ::testing::TestParamInfo<FaultyRecord>& info) { return std::string(info.param.name); });

}  // namespace
