/*
 * Checks how the base catalog is read from bases.json. The shipped file must load, and copies of
 * it with one fault each must be refused with a message that names the entry and field. RealFile
 * supplies the sound record, a case edits it, and Write puts it into a scratch folder for Load.
 * The last test goes through GameData instead, where the list of bases is held against the levels
 * that use it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/bases/BaseCatalog.h"
#include "game/flow/GameData.h"
#include "platform/store/Json.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using game::BaseCatalog;
using platform::JsonRecord;
using RobotType = game::RobotKinds::RobotType;

// The shipped data, which the tests only read or copy; edited records go to scratch folders.
std::filesystem::path DataFolder() { return game::GameData::DefaultFolder(); }

// A file that cannot be read fails the test, and an empty object stands in so that the caller can
// go on.
JsonRecord RealFile() {
  std::string error;
  std::optional<JsonRecord> record = platform::LoadJsonFile(DataFolder() / "bases.json", &error);
  EXPECT_TRUE(record) << error;
  return record ? *record : JsonRecord::object();
}

// A scratch folder of its own, removed afterwards.
class BaseCatalogTest : public ::testing::Test {
 protected:

  // Uses the same file name each time, so a later call replaces the earlier record. The stream is
  // closed before the path is returned, which makes the file ready to load.
  std::filesystem::path Write(const JsonRecord& record) const {
    const std::filesystem::path file = folder / "bases.json";
    std::ofstream(file) << platform::ToCompactJson(record);
    return file;
  }

  testing_support::TempFolder temp;
  // Bound to the folder above, so it has to be declared after it.
  const std::filesystem::path& folder = temp.Path();
};

TEST_F(BaseCatalogTest, TheShippedFileLoadsWithAStartingBaseAndTheBarricadeAtItsStartHealth) {
  std::string error;
  const std::optional<BaseCatalog> catalog = BaseCatalog::Load(DataFolder() / "bases.json", &error);
  ASSERT_TRUE(catalog) << error;
  // A lower bound, so that bases can be added to the data without failing here.
  EXPECT_GE(catalog->basePrices.size(), 5u);
  EXPECT_FLOAT_EQ(catalog->barricadeStats.GetHealth(0), 400.0f);
  // An exact count, because each robot kind has to be listed, whether unlocked or not.
  EXPECT_EQ(catalog->robotUnlocks.size(), 8u);
  EXPECT_TRUE(catalog->robotUnlocks.at(RobotType::Pistol));
}

struct BadCase {
  const char* name;
  void (*edit)(JsonRecord&);
  // The path is put in front during the check, as the scratch folder is not known when the table
  // is built.
  const char* message;  // after "<file>: "
};

// Each edit makes a single fault, so the message expected does not depend on which check comes
// first. The cases cover missing fields, wrong types, values out of range and names that are not
// known, the last so that a misspelt field is reported and not ignored.
const BadCase kBadCases[] = {
    {"NoBaseStats", [](JsonRecord& r) { r.erase("baseStats"); }, R"(field "baseStats" is missing)"},
    {"StatsNotAnObject", [](JsonRecord& r) { r["barricadeStats"] = 3; }, R"(field "barricadeStats" must be an object)"},
    {"NegativeBasePrice", [](JsonRecord& r) { r["baseStats"]["basePrice"] = -1; },
     R"(field "baseStats.basePrice" must lie between 0 and 1000000000 (it is -1))"},
    {"MissingStartPrice", [](JsonRecord& r) { r["barricadeStats"].erase("startPrice"); },
     R"(field "barricadeStats.startPrice" is missing)"},
    {"ZeroMultiplier", [](JsonRecord& r) { r["baseStats"]["upgradePriceMultiply"] = 0; },
     R"(field "baseStats.upgradePriceMultiply" must lie between 0.01 and 10 (it is 0))"},
    {"FractionalUnlockPrice", [](JsonRecord& r) { r["baseStats"]["startUnlockPrice"] = 12.5; },
     R"(field "baseStats.startUnlockPrice" must be a whole number)"},
    {"MisspeltStatsField", [](JsonRecord& r) { r["baseStats"]["basePrise"] = 1; },
     R"(field "baseStats.basePrise" is not a known field)"},
    {"UnknownTopField", [](JsonRecord& r) { r["walls"] = 1; }, R"(field "walls" is not a known field)"},
    {"SpotOfTwoNumbers",
     [](JsonRecord& r) {
       // Two plain numbers in braces make a JSON list, so the type is right and only the length is
       // wrong.
       r["soldierSpot"] = {0, 1};
     },
     R"(field "soldierSpot" must be a list of three numbers)"},
    {"NoBases", [](JsonRecord& r) { r["bases"] = JsonRecord::array(); },
     R"(field "bases" must hold at least one base)"},
    {"BaseNotAnObject", [](JsonRecord& r) { r["bases"][1] = 150; }, "bases entry 1 must be an object"},
    {"NegativeBasePriceEntry", [](JsonRecord& r) { r["bases"][2]["price"] = -5; },
     R"(bases entry 2: field "price" must lie between 0 and 1000000000 (it is -5))"},
    {"BaseWithoutPrice", [](JsonRecord& r) { r["bases"][0].erase("price"); },
     R"(bases entry 0: field "price" is missing)"},
    {"UnknownRobotKind", [](JsonRecord& r) { r["robotUnlocks"]["Laser"] = true; },
     R"(field "robotUnlocks.Laser" is not a robot kind)"},
    {"RobotKindLeftOut", [](JsonRecord& r) { r["robotUnlocks"].erase("Sniper"); },
     R"(field "robotUnlocks.Sniper" is missing)"},
    {"FlagNotABoolean", [](JsonRecord& r) { r["robotUnlocks"]["Pistol"] = 1; },
     R"(field "robotUnlocks.Pistol" must be true or false)"},
};

TEST_F(BaseCatalogTest, ABadFileIsRefusedNamingTheEntryAndField) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.name);
    // Read again for each case, so the edits do not add up.
    JsonRecord record = RealFile();
    c.edit(record);
    const std::filesystem::path file = Write(record);
    std::string error;
    EXPECT_FALSE(BaseCatalog::Load(file, &error));
    EXPECT_EQ(error, file.string() + ": " + c.message);
  }
}

TEST_F(BaseCatalogTest, AFileThatIsNoObjectOrNoJsonIsRefused) {
  std::string error;
  // An empty list is valid JSON, so this gets past the parser and is refused for its kind.
  EXPECT_FALSE(BaseCatalog::Load(Write(JsonRecord::array()), &error));
  EXPECT_NE(error.find("must hold an object"), std::string::npos) << error;
  // Nothing was written under this name. The wording for an unreadable file is left open, and only
  // the presence of a message is checked.
  EXPECT_FALSE(BaseCatalog::Load(folder / "missing.json", &error));
  EXPECT_FALSE(error.empty());
}

using GameDataBasesTest = testing_support::WorldFixture;

// Three bases are a valid list on their own, so the refusal can come only from comparing it with
// the levels.
TEST_F(GameDataBasesTest, EveryBaseSpotOfEveryLevelNeedsABase) {
  const testing_support::TempFolder temp;
  const std::filesystem::path& folder = temp.Path();
  // The whole folder is copied with its subfolders, since GameData reads the levels and the other
  // files as well, and these must be in order for the base count to be what fails.
  std::filesystem::copy(DataFolder(), folder, std::filesystem::copy_options::recursive);
  JsonRecord record = RealFile();
  // Keeps the first three bases. array() is spelled out so that the result is a list, whatever the
  // elements look like.
  record["bases"] = JsonRecord::array({record["bases"][0], record["bases"][1], record["bases"][2]});
  std::ofstream(folder / "bases.json") << platform::ToCompactJson(record);

  game::GameData data;
  std::string error;
  EXPECT_FALSE(data.Load(scene(), folder, &error));
  // The message is checked in two pieces, here up to the count of bases and below for the count of
  // spots, which leaves the wording between them free.
  EXPECT_NE(error.find((folder / "bases.json").string() + ": field \"bases\" lists 3 bases but "), std::string::npos)
      << error;
  EXPECT_NE(error.find("places 4"), std::string::npos) << error;
}

}  // namespace
