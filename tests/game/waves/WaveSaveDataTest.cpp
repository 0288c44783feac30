/*
 * Turns the two saved wave indexes into JSON text and back. Writing has one exact form, while
 * reading fills missing members with zero and refuses anything else it cannot use, giving an empty
 * result and a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/waves/WaveSaveData.h"

namespace {

using game::WaveSaveData;

TEST(WaveSaveDataTest, WritesBothIndexesInDeclarationOrderWithoutSpaces) {
  EXPECT_EQ((WaveSaveData{0, 2}.ToJson()), R"({"currentWaveIndex":0,"currentLevelIndex":2})");
  EXPECT_EQ((WaveSaveData{4, 1}.ToJson()), R"({"currentWaveIndex":4,"currentLevelIndex":1})");
}

TEST(WaveSaveDataTest, ReadsWhatItWrote) {
  const auto data = WaveSaveData::FromJson(WaveSaveData{14, 3}.ToJson());
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->currentWaveIndex, 14);
  EXPECT_EQ(data->currentLevelIndex, 3);
}

TEST(WaveSaveDataTest, MissingMembersReadAsZero) {
  // The wave index is left out, so only the level index comes from the text.
  const auto data = WaveSaveData::FromJson(R"({"currentLevelIndex":2})");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->currentWaveIndex, 0);
  EXPECT_EQ(data->currentLevelIndex, 2);
}

TEST(WaveSaveDataTest, RefusesTextThatIsNoSuchRecord) {
  struct Case {
    const char* text;
    const char* message;  // empty: only the parser's message is known
  };
  // In order: cut-off JSON, an array in place of an object, a number in quotes, a fraction and a
  // negative index.
  const std::vector<Case> cases = {
      {R"({"currentWaveIndex":)", ""},
      {"[1,2]", "WaveSaveData: must be an object"},
      {R"({"currentWaveIndex":"4"})", R"(WaveSaveData: field "currentWaveIndex" must be a whole number)"},
      {R"({"currentWaveIndex":1.5})", R"(WaveSaveData: field "currentWaveIndex" must be a whole number)"},
      {R"({"currentLevelIndex":-1})", R"(WaveSaveData: field "currentLevelIndex" must not be negative)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WaveSaveData::FromJson(c.text, &error).has_value()) << c.text;
    // An empty expected message only asks that some error was given.
    if (*c.message) {
      EXPECT_EQ(error, c.message);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
