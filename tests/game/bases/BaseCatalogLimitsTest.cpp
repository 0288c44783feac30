/*
 * Checks that the base catalog refuses numbers outside their ranges and lists that are too long.
 * Each case takes a fresh copy of the shipped record, makes one change, writes it to a scratch
 * file and loads that. The shipped file is the starting point, so the single change is the only
 * thing there is to complain about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/bases/BaseCatalog.h"
#include "game/flow/GameData.h"
#include "platform/store/Json.h"
#include "support/TempFolder.h"

namespace {

using game::BaseCatalog;
using platform::JsonRecord;

// The edit is a plain function pointer, so the lambdas in the table cannot capture anything and
// work on the record alone.
struct LimitCase {
  const char* name;
  void (*edit)(JsonRecord&);
  const char* message;  // after "<file>: "
};

// Growth factors are raised to the upgrade level and prices land in the
// wallet, so each has a range; the soldier stands by its base.
const LimitCase kLimitCases[] = {
    {"PriceGrowthOfAThousand", [](JsonRecord& r) { r["baseStats"]["upgradePriceMultiply"] = 1000; },
     R"(field "baseStats.upgradePriceMultiply" must lie between 0.01 and 10 (it is 1000))"},
    {"HealthGrowthPastFloats", [](JsonRecord& r) { r["barricadeStats"]["increaseFactor"] = 1e30; },
     R"(field "barricadeStats.increaseFactor" must lie between 0.01 and 10 (it is 1e+30))"},
    {"HealthPastABillion", [](JsonRecord& r) { r["barricadeStats"]["baseHealth"] = 3e38; },
     R"(field "barricadeStats.baseHealth" must lie between 1 and 1000000000 (it is 3e+38))"},
    {"WallWithoutHealth", [](JsonRecord& r) { r["barricadeStats"]["baseHealth"] = 0; },
     R"(field "barricadeStats.baseHealth" must lie between 1 and 1000000000 (it is 0))"},
    {"UnlockPriceOfTwoBillion", [](JsonRecord& r) { r["baseStats"]["startUnlockPrice"] = 2000000000; },
     R"(field "baseStats.startUnlockPrice" must lie between 0 and 1000000000 (it is 2000000000))"},
    {"BasePricePastInt", [](JsonRecord& r) { r["bases"][1]["price"] = 5000000000; },
     R"(bases entry 1: field "price" must lie between 0 and 1000000000 (it is 5000000000))"},
    {"SoldierFarFromItsBase", [](JsonRecord& r) { r["soldierSpot"] = {0, 0, 1e9}; },
     R"(field "soldierSpot" must lie between -10 and 10 in x, y and z (z is 1000000000))"},
    {"TwentyOneBases",
     [](JsonRecord& r) {
       while (r["bases"].size() < 21) r["bases"].push_back({{"price", 150}});
     },
     R"(field "bases" must hold at most 20 entries (it holds 21))"},
};

TEST(BaseCatalogLimitsTest, NumbersOutsideTheirRangesAreRefusedNamingTheField) {
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "bases.json";
  std::string error;
  const std::optional<JsonRecord> shipped =
      platform::LoadJsonFile(game::GameData::DefaultFolder() / "bases.json", &error);
  // Stops here if the shipped file cannot be read, since the cases below dereference it.
  ASSERT_TRUE(shipped) << error;
  for (const LimitCase& c : kLimitCases) {
    SCOPED_TRACE(c.name);
    // Copied anew for each case, so one edit does not carry over into the next.
    JsonRecord record = *shipped;
    c.edit(record);
    // Overwrites the file of the case before. The temporary stream closes at the end of the
    // statement, so Load reads the full text.
    std::ofstream(file) << platform::ToCompactJson(record);
    EXPECT_FALSE(BaseCatalog::Load(file, &error));
    // The message is compared in full, including the file's path and the value found, so new
    // wording needs a change in the table.
    EXPECT_EQ(error, file.string() + ": " + c.message);
  }
}

}  // namespace
