/*
 * Loads unit catalogues through UnitCatalog::Load and checks either the values read or the exact
 * text of the error. Two tests read the shipped units.json; most others take the valid document
 * from MinimalDocument, change a detail, and have LoadDocument write it to a temporary folder and
 * load it back. The error cases are a table: each row names an entry, a patch and the message
 * expected, and one parameterised test runs them all. Because the starting document is valid, a
 * refusal can be put down to the patch alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/combat/UnitCatalog.h"
#include "game/combat/UnitKinds.h"
#include "platform/store/Json.h"
#include "support/TempFolder.h"

namespace {

using game::RobotStats;
using game::UnitCatalog;
using game::UnitKinds;
using platform::JsonRecord;
using RobotType = UnitKinds::RobotType;
using ZombieType = UnitKinds::ZombieType;

// Template names are a prefix plus the kind's name, for example "Robot_Pistol" or "Zombie_Tank".
// The transparent std::less<> lets the set be searched with a string_view without building a
// string for each lookup.
std::set<std::string, std::less<>> KnownTemplates() {
  std::set<std::string, std::less<>> names;
  for (const RobotType type : UnitKinds::playerRobots) names.insert("Robot_" + std::string(UnitKinds::Name(type)));
  for (const ZombieType type : UnitKinds::zombies) names.insert("Zombie_" + std::string(UnitKinds::Name(type)));
  return names;
}

// The template check handed to Load. The set is built on the first call and kept for the later
// ones.
bool HasKnownTemplate(std::string_view name) {
  static const auto known = KnownTemplates();
  return known.contains(name);
}

// Robots are keyed by "type" and zombies by "zombieType", so the caller passes the field name with
// the matching prefix; kind "Tank" with prefix "Zombie_" gives template "Zombie_Tank". The prefix
// has to fit the list, since Load refuses a zombie on a robot template and the reverse. The
// fractions 1.5 and 0.5 are exact in binary, so tests may compare them with plain equality.
JsonRecord MinimalEntry(const char* kindField, std::string_view kind, const char* templatePrefix) {
  return JsonRecord{
      {kindField, kind},
      {"robotName", std::string(kind) + " name"},
      {"description", "about " + std::string(kind)},
      {"levelStats",
       JsonRecord::array({{{"damage", 10}, {"attackRange", 1.5f}, {"maxHealth", 100}, {"movingSpeed", 2}}})},
      {"reloadSpeed", 1},
      {"attackSpeed", 0.5f},
      {"template", templatePrefix + std::string(kind)}};
}

// Every kind once, each with only the fields that have no default.
JsonRecord MinimalDocument() {
  // Entries follow the order of the UnitKinds lists, and tests rely on those positions: Pistol is
  // robot entry 0 and Sniper 4, Fast is zombie entry 1, Gamer 2 and Tank 7. Reordering the kinds
  // changes the indexes in the expected messages.
  JsonRecord robots = JsonRecord::array();
  for (const RobotType type : UnitKinds::playerRobots)
    robots.push_back(MinimalEntry("type", UnitKinds::Name(type), "Robot_"));
  JsonRecord zombies = JsonRecord::array();
  for (const ZombieType type : UnitKinds::zombies) {
    zombies.push_back(MinimalEntry("zombieType", UnitKinds::Name(type), "Zombie_"));
  }
  return JsonRecord{{"robots", robots}, {"zombies", zombies}};
}

class UnitCatalogTest : public ::testing::Test {
 protected:
  // Returns the catalogue, or nothing with the reason left in `error`. The stream is a temporary
  // that closes at the end of its statement, so the whole text is on disk before Load opens the
  // file. A second call in the same test replaces the earlier content.
  std::optional<UnitCatalog> LoadDocument(const JsonRecord& document) {
    std::ofstream(file) << platform::ToCompactJson(document);
    return UnitCatalog::Load(file, HasKnownTemplate, &error);
  }

  // Must stay above `file`, which is built from it: members are initialised in the order they are
  // declared.
  const testing_support::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "units.json";
  std::string error;
};

TEST_F(UnitCatalogTest, ShippedUnitsFileLoadsEveryKindWithItsTemplate) {
  // The check accepts any name and only records it, so this test shows which templates Load asks
  // about; whether they exist is not tested here.
  std::vector<std::string> askedTemplates;
  const auto catalog = UnitCatalog::Load(
      std::filesystem::path(LANEHOLD_DATA_DIR) / "units.json",
      [&askedTemplates](std::string_view name) {
        askedTemplates.emplace_back(name);
        return true;
      },
      &error);

  ASSERT_TRUE(catalog.has_value()) << error;
  for (const RobotType type : UnitKinds::playerRobots) {
    const RobotStats* stats = catalog->FindRobot(type);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->type, type);
    EXPECT_EQ(stats->templateName, "Robot_" + std::string(UnitKinds::Name(type)));
    EXPECT_FALSE(stats->robotName.empty());
  }
  for (const ZombieType type : UnitKinds::zombies) {
    const RobotStats* stats = catalog->FindZombie(type);
    ASSERT_NE(stats, nullptr);
    // Zombies in the catalogue share the one robot type Zombie and are told apart by zombieType.
    EXPECT_EQ(stats->type, RobotType::Zombie);
    EXPECT_EQ(stats->zombieType, type);
    EXPECT_EQ(stats->templateName, "Zombie_" + std::string(UnitKinds::Name(type)));
  }
  // One question per entry: six player robots and nine zombies. A new kind changes this number.
  EXPECT_EQ(askedTemplates.size(), 15u);
}

// Guards the intended feel of the shipped numbers against careless edits.
TEST_F(UnitCatalogTest, ShippedZombieKindsPlayDifferently) {
  const auto catalog = UnitCatalog::Load(
      std::filesystem::path(LANEHOLD_DATA_DIR) / "units.json", [](std::string_view) { return true; }, &error);
  ASSERT_TRUE(catalog.has_value()) << error;
  const auto health = [&](ZombieType type) { return catalog->FindZombie(type)->levelStats[0].maxHealth; };
  const auto speed = [&](ZombieType type) { return catalog->FindZombie(type)->levelStats[0].movingSpeed; };

  const int pistolDamage = catalog->FindRobot(RobotType::Pistol)->GetLevelStats(1).damage;
  // With a pistol damage of 25, for example, the basic zombie could have at most 100 health.
  EXPECT_LE(health(ZombieType::Basic), 4.0f * static_cast<float>(pistolDamage)) << "a pistol needs at most 4 shots";
  for (const ZombieType type : UnitKinds::zombies) {
    // The comparisons are strict, so a kind compared with itself would fail.
    if (type == ZombieType::Fast) continue;
    EXPECT_GT(speed(ZombieType::Fast), speed(type)) << UnitKinds::Name(type);
    EXPECT_LT(health(ZombieType::Fast), health(type)) << UnitKinds::Name(type);
    // Stands after the Fast checks so that both tanks are still compared with Fast. TankProtected
    // is left out of the rule that Tank is the toughest and slowest, and gets its own health check
    // below the loop.
    if (type == ZombieType::Tank || type == ZombieType::TankProtected) continue;
    EXPECT_GT(health(ZombieType::Tank), health(type)) << UnitKinds::Name(type);
    EXPECT_LT(speed(ZombieType::Tank), speed(type)) << UnitKinds::Name(type);
  }
  EXPECT_GT(health(ZombieType::TankProtected), health(ZombieType::Tank));
  EXPECT_GT(health(ZombieType::WoodShield), health(ZombieType::Basic));
  EXPECT_GT(health(ZombieType::MetalShield), health(ZombieType::WoodShield));
}

TEST_F(UnitCatalogTest, ReadsNamesOrNumbersInAnyOrderAndFillsDefaults) {
  JsonRecord document = MinimalDocument();
  // Reversing the six robots moves Pumpgun from index 2 to index 3; the assertion on its name
  // catches a shift before the wrong entry is edited. The catalogue is later expected to hold it
  // at index 2 again, so Load puts entries in its own order whatever the file's.
  std::reverse(document["robots"].begin(), document["robots"].end());
  JsonRecord& pumpgun = document["robots"][3];
  ASSERT_EQ(pumpgun["type"], "Pumpgun");
  // Kinds may be written as numbers: 30 has to be read as Pumpgun here, and 7 as Tank further
  // down.
  pumpgun["type"] = 30;
  pumpgun["zombieType"] = "Gamer";
  pumpgun["robotSprite"] = "rounded";
  // The first level sets every field and mixes whole and fractional numbers: damage given as a
  // float of 25 is accepted because it has no fraction. The second leaves out bulletIndex to show
  // that its default is 0.
  pumpgun["levelStats"] =
      JsonRecord::array({{{"bulletType", 2},
                          {"damage", 25.0f},
                          {"attackRange", 3},
                          {"maxHealth", 80.5f},
                          {"movingSpeed", 4},
                          {"bulletIndex", 1}},
                         {{"damage", 99}, {"attackRange", 3}, {"maxHealth", 1}, {"movingSpeed", 4}}});
  document["zombies"][7]["zombieType"] = 7;
  document["zombies"][7]["CoinReward"] = 60;

  const auto catalog = LoadDocument(document);

  ASSERT_TRUE(catalog.has_value()) << error;
  EXPECT_EQ(catalog->robots()[0].type, RobotType::Pistol);
  const RobotStats& stats = *catalog->FindRobot(RobotType::Pumpgun);
  // Compares addresses: FindRobot hands out a pointer into the catalogue's own list, not a copy,
  // so it must not be used after the catalogue is gone.
  EXPECT_EQ(&stats, &catalog->robots()[2]);
  EXPECT_EQ(stats.type, RobotType::Pumpgun);
  EXPECT_EQ(stats.zombieType, ZombieType::Gamer);
  EXPECT_EQ(stats.robotName, "Pumpgun name");
  EXPECT_EQ(stats.description, "about Pumpgun");
  EXPECT_EQ(stats.robotSprite, "rounded");
  EXPECT_EQ(stats.disabledRobotSprite, "");
  ASSERT_EQ(stats.levelStats.size(), 2u);
  EXPECT_EQ(stats.levelStats[0].bulletType, 2);
  EXPECT_EQ(stats.levelStats[0].damage, 25);
  EXPECT_EQ(stats.levelStats[0].attackRange, 3.0f);
  EXPECT_EQ(stats.levelStats[0].maxHealth, 80.5f);
  EXPECT_EQ(stats.levelStats[0].movingSpeed, 4.0f);
  EXPECT_EQ(stats.levelStats[0].bulletIndex, 1);
  EXPECT_EQ(stats.levelStats[1].bulletIndex, 0);
  EXPECT_EQ(stats.reloadSpeed, 1.0f);
  EXPECT_EQ(stats.attackSpeed, 0.5f);
  EXPECT_EQ(stats.templateName, "Robot_Pumpgun");
  // From here on the fields were absent from the entry, so these are the defaults. Changing a
  // default means changing these lines too.
  EXPECT_EQ(stats.baseUpgradePrice, 128.0f);
  EXPECT_EQ(stats.priceMultiplier, 1.8f);
  EXPECT_EQ(stats.baseBuyPrice, 128.0f);
  EXPECT_EQ(stats.buyPriceMultiplier, 1.8f);
  EXPECT_EQ(stats.CoinReward, 10);
  EXPECT_EQ(catalog->FindRobot(RobotType::Sniper)->zombieType, ZombieType::Basic);
  EXPECT_EQ(catalog->FindZombie(ZombieType::Tank)->CoinReward, 60);
}

TEST_F(UnitCatalogTest, FindsNothingForKindsOutsideItsLists) {
  const auto catalog = LoadDocument(MinimalDocument());
  ASSERT_TRUE(catalog.has_value()) << error;

  EXPECT_EQ(catalog->FindRobot(RobotType::None), nullptr);
  // Zombie is a valid robot type, and zombies carry it, yet it is no player kind, so it is looked
  // up through FindZombie only.
  EXPECT_EQ(catalog->FindRobot(RobotType::Zombie), nullptr);
  EXPECT_EQ(catalog->FindRobot(static_cast<RobotType>(15)), nullptr);
  // One past the last kind: TankProtected sits at index 8, the end of the list.
  EXPECT_EQ(catalog->FindZombie(static_cast<ZombieType>(9)), nullptr);
  EXPECT_EQ(catalog->FindZombie(ZombieType::TankProtected), &catalog->zombies()[8]);
}

TEST_F(UnitCatalogTest, FileThatCannotBeReadReportsItsName) {
  // Nothing has been written to the fresh folder yet, so this load meets a missing file; the write
  // below then creates it with a list closed by the wrong bracket.
  EXPECT_FALSE(UnitCatalog::Load(file, HasKnownTemplate, &error).has_value());
  EXPECT_EQ(error, "Cannot open " + file.string() + ": No such file or directory");

  std::ofstream(file) << R"({"robots": [}})";
  EXPECT_FALSE(UnitCatalog::Load(file, HasKnownTemplate, &error).has_value());
  // Only the start is compared, because the rest of the message is the parser's own wording.
  EXPECT_TRUE(error.starts_with(file.string() + ": parse error")) << error;
}

// One row of the error tables. It holds bare pointers, so the texts must outlive the tests; string
// literals and the constants at file scope do.
struct LoadErrorCase {
  // Becomes part of the test's name, so GoogleTest needs it unique within its suite and made of
  // letters, digits and underscores.
  const char* name;
  const char* list;  // "robots", "zombies", or "" to patch the whole document
  const char* kind;  // the entry of `list` to patch, by the name of its kind
  // A JSON merge patch for that entry (a null member removes the field; a
  // value that is no object replaces the entry); "null" removes the entry.
  const char* patch;
  const char* message;  // expected error after "<file>: "
};

// Changes one place in a valid document. A merge patch merges objects field by field but replaces
// lists whole, which is why the level patches spell out complete lists. An object laid over a list
// replaces it too: {"robots": {}} turns the list into an empty object, which is what the "must be
// a list" case needs.
void ApplyPatch(JsonRecord& document, const LoadErrorCase& c) {
  const JsonRecord patch = *platform::ParseJson(c.patch);
  if (std::string_view(c.list).empty()) {
    document.merge_patch(patch);
    return;
  }
  JsonRecord& list = document[c.list];
  // Wrapped in a string_view because == on two char pointers would compare addresses, not text.
  const char* kindField = std::string_view(c.list) == "robots" ? "type" : "zombieType";
  // Every entry must still have its kind field at this point, since the lookup on a const record
  // does not allow for a missing key. That holds for an untouched minimal document.
  const auto entry = std::find_if(list.begin(), list.end(),
                                  [&](const JsonRecord& candidate) { return candidate[kindField] == c.kind; });
  ASSERT_NE(entry, list.end()) << c.kind;
  // Handled apart because merging null would leave a null entry in the list, whereas the
  // missing-kind cases need the entry gone.
  if (patch.is_null()) {
    list.erase(entry);
  } else {
    entry->merge_patch(patch);
  }
}

// Keeps the temporary folder and LoadDocument of the base fixture and adds GetParam for the rows
// of the tables.
class UnitCatalogErrorTest : public UnitCatalogTest, public ::testing::WithParamInterface<LoadErrorCase> {};

TEST_P(UnitCatalogErrorTest, StopsWithAMessageNamingFileEntryAndField) {
  JsonRecord document = MinimalDocument();
  // A failed assertion in ApplyPatch only leaves that function; this wrapper stops the test as
  // well, so an entry that was not found does not go on to load an unpatched document.
  ASSERT_NO_FATAL_FAILURE(ApplyPatch(document, GetParam()));

  EXPECT_FALSE(LoadDocument(document).has_value());
  // The whole text must match. For the row NoZombies it is the file's path, then ": ", then the
  // complaint that field "zombies" is missing.
  EXPECT_EQ(error, file.string() + ": " + GetParam().message);
}

constexpr char kNegativeHealth[] =
    R"({"levelStats": [{"damage": 25, "attackRange": 4, "maxHealth": -5, "movingSpeed": 4}]})";
// The first level is valid, so the message has to point at levelStats[1] and shows that levels
// after the first are checked too.
constexpr char kNegativeDamageInSecondLevel[] =
    R"({"levelStats": [{"damage": 25, "attackRange": 4, "maxHealth": 50, "movingSpeed": 4},
                       {"damage": -1, "attackRange": 4, "maxHealth": 50, "movingSpeed": 4}]})";
// This level has an unknown field and also lacks maxHealth. The expected message names the unknown
// one, so that check must come before the one for missing fields, and the author of the file sees
// the misspelling.
constexpr char kLevelFieldMisspelt[] =
    R"({"levelStats": [{"damage": 25, "attackRange": 4, "maxHealt": 50, "movingSpeed": 4}]})";
// The counterpart of the accepted 25.0 above: 2.5 has a real fraction and must be refused, not
// rounded.
constexpr char kFractionalDamage[] =
    R"({"levelStats": [{"damage": 2.5, "attackRange": 4, "maxHealth": 50, "movingSpeed": 4}]})";

// A name of 5000 bytes against the limit of 200. The string is kept at file scope and declared
// before the pointer taken from it, because variables in one file are initialised in order and the
// rows store only the pointer.
const std::string kEndlessNameText = R"({"robotName": ")" + std::string(5000, 'x') + R"("})";
const char* const kEndlessName = kEndlessNameText.c_str();

// Messages name an entry by its index as long as its kind is not settled ("robot entry 4") and by
// its kind afterwards. Some patches cause two errors, and the row fixes which is reported:
// renaming Sniper to Pistol makes a duplicate and also leaves Sniper missing, and the duplicate
// wins. A reward of 3000000000 does not fit a 32-bit int, so it must be checked before it is
// narrowed for the message to show it unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, UnitCatalogErrorTest,
    ::testing::Values(
        // Shape of the file.
        LoadErrorCase{"NotAnObject", "", "", "[]", R"(must hold an object with "robots" and "zombies")"},
        LoadErrorCase{"NoZombies", "", "", R"({"zombies": null})", R"(field "zombies" is missing)"},
        LoadErrorCase{"RobotsNotAList", "", "", R"({"robots": {}})", R"(field "robots" must be a list)"},
        LoadErrorCase{"UnknownList", "", "", R"({"bosses": []})", R"(field "bosses" is not a known field)"},
        LoadErrorCase{"EntryNotAnObject", "zombies", "Gamer", "7", "zombie entry 2 must be an object"},
        // Kinds.
        LoadErrorCase{"KindMissing", "robots", "Sniper", R"({"type": null})",
                      R"(robot entry 4: field "type" is missing)"},
        LoadErrorCase{"UnknownRobotName", "robots", "Sniper", R"({"type": "Laser"})",
                      R"(robot entry 4: field "type" has unknown value "Laser")"},
        LoadErrorCase{"UnknownZombieNumber", "zombies", "Fast", R"({"zombieType": 12})",
                      R"(zombie entry 1: field "zombieType" has unknown value 12)"},
        LoadErrorCase{"UnknownZombieTypeOfRobot", "robots", "Pistol", R"({"zombieType": "Giant"})",
                      R"(robot entry 0: field "zombieType" has unknown value "Giant")"},
        LoadErrorCase{"ZombieInRobotList", "robots", "Pistol", R"({"type": "Zombie"})",
                      R"(robot entry 0: field "type" must be a player robot kind, not "Zombie")"},
        LoadErrorCase{"NoneByNumber", "robots", "Pistol", R"({"type": -1})",
                      R"(robot entry 0: field "type" must be a player robot kind, not "None")"},
        LoadErrorCase{"KindOfWrongJsonType", "robots", "Pistol", R"({"type": true})",
                      R"(robot entry 0: field "type" must be a kind name or its number)"},
        LoadErrorCase{"DuplicateRobot", "robots", "Sniper", R"({"type": "Pistol"})",
                      R"(robot "Pistol" is listed twice)"},
        LoadErrorCase{"DuplicateZombieByNumber", "zombies", "Tank", R"({"zombieType": 0})",
                      R"(zombie "Basic" is listed twice)"},
        LoadErrorCase{"MissingRobotKind", "robots", "MachineGun", "null", R"(robot "MachineGun" is missing)"},
        LoadErrorCase{"MissingZombieKind", "zombies", "HotDog", "null", R"(zombie "HotDog" is missing)"},
        // Level entries.
        LoadErrorCase{"NoLevelStats", "zombies", "Tank", R"({"levelStats": null})",
                      R"(zombie "Tank": field "levelStats" is missing)"},
        LoadErrorCase{"EmptyLevelStats", "zombies", "Tank", R"({"levelStats": []})",
                      R"(zombie "Tank": field "levelStats" must hold at least one entry)"},
        LoadErrorCase{"LevelStatsNotAList", "robots", "Pistol", R"({"levelStats": {}})",
                      R"(robot "Pistol": field "levelStats" must be a list)"},
        LoadErrorCase{"LevelNotAnObject", "robots", "Pistol", R"({"levelStats": [5]})",
                      R"(robot "Pistol": field "levelStats[0]" must be an object)"},
        LoadErrorCase{"NegativeHealth", "robots", "Pistol", kNegativeHealth,
                      R"(robot "Pistol": field "levelStats[0].maxHealth" must lie between 1 and 1000000 (it is -5))"},
        LoadErrorCase{"NegativeDamageInSecondLevel", "zombies", "Basic", kNegativeDamageInSecondLevel,
                      R"(zombie "Basic": field "levelStats[1].damage" must lie between 0 and 1000000 (it is -1))"},
        LoadErrorCase{"MisspeltLevelField", "zombies", "Basic", kLevelFieldMisspelt,
                      R"(zombie "Basic": field "levelStats[0].maxHealt" is not a known field)"},
        LoadErrorCase{"FractionalDamage", "robots", "Sniper", kFractionalDamage,
                      R"(robot "Sniper": field "levelStats[0].damage" must be a whole number)"},
        // Other fields.
        LoadErrorCase{"UnknownTemplate", "robots", "Pistol", R"({"template": "Robot_Pistl"})",
                      R"(robot "Pistol": field "template" names an unknown object template "Robot_Pistl")"},
        LoadErrorCase{"UndrawnSprite", "robots", "Sniper", R"({"disabledRobotSprite": "Card_Sniper"})",
                      R"(robot "Sniper": field "disabledRobotSprite" names no drawn sprite "Card_Sniper" (the names are in platform/ui/Sprites.h))"},
        LoadErrorCase{"ZombieOnARobotTemplate", "zombies", "Tank", R"({"template": "Robot_Pistol"})",
                      R"(zombie "Tank": field "template" must name a zombie template (Zombie_...), not "Robot_Pistol")"},
        LoadErrorCase{"RobotOnAZombieTemplate", "robots", "Sniper", R"({"template": "Zombie_Basic"})",
                      R"(robot "Sniper": field "template" must name a robot template (Robot_...), not "Zombie_Basic")"},
        LoadErrorCase{"EndlessName", "robots", "Pistol", kEndlessName,
                      R"(robot "Pistol": field "robotName" must hold at most 200 bytes (it holds 5000))"},
        LoadErrorCase{"NameNotAString", "robots", "Pistol", R"({"robotName": 5})",
                      R"(robot "Pistol": field "robotName" must be a string)"},
        LoadErrorCase{"NoDescription", "zombies", "Fast", R"({"description": null})",
                      R"(zombie "Fast": field "description" is missing)"},
        LoadErrorCase{"SpeedNotANumber", "zombies", "Fast", R"({"attackSpeed": "fast"})",
                      R"(zombie "Fast": field "attackSpeed" must be a number)"},
        LoadErrorCase{"ZeroAttackSpeed", "zombies", "Fast", R"({"attackSpeed": 0})",
                      R"(zombie "Fast": field "attackSpeed" must lie between 0.01 and 60 (it is 0))"},
        LoadErrorCase{"NegativePrice", "robots", "Pumpgun", R"({"baseBuyPrice": -1})",
                      R"(robot "Pumpgun": field "baseBuyPrice" must lie between 0 and 1000000000 (it is -1))"},
        LoadErrorCase{"RewardOutOfRange", "zombies", "Tank", R"({"CoinReward": 3000000000})",
                      R"(zombie "Tank": field "CoinReward" must lie between 0 and 1000000 (it is 3000000000))"},
        LoadErrorCase{"TypeOnZombie", "zombies", "Basic", R"({"type": "Zombie"})",
                      R"(zombie "Basic": field "type" is not a known field)"}),
    [](const ::testing::TestParamInfo<LoadErrorCase>& info) { return info.param.name; });

// Numbers that pass the JSON types but would stall or exhaust the game once
// played: an attack clip of no length, health past float range, a bullet
// kind that does not exist.
constexpr char kHugeHealth[] =
    R"({"levelStats": [{"damage": 25, "attackRange": 4, "maxHealth": 1e30, "movingSpeed": 4}]})";
// Only indexes 0 and 1 are accepted, so 2 is the first value past the end.
constexpr char kThirdBullet[] =
    R"({"levelStats": [{"damage": 25, "attackRange": 4, "maxHealth": 50, "movingSpeed": 4, "bulletIndex": 2}]})";
constexpr char kInstantRunner[] =
    R"({"levelStats": [{"damage": 25, "attackRange": 4, "maxHealth": 50, "movingSpeed": 1e4}]})";

// The rows also fix how refused numbers are printed: 1e6 appears as 1000000, while 3e38 keeps an
// exponent as 3e+38. That price still fits a float, whose largest value is about 3.4e38, so it is
// the catalogue's own range that refuses it.
INSTANTIATE_TEST_SUITE_P(
    Limits, UnitCatalogErrorTest,
    ::testing::Values(
        LoadErrorCase{"AttackClipOfNoTime", "zombies", "Tank", R"({"attackSpeed": 1e-30})",
                      R"(zombie "Tank": field "attackSpeed" must lie between 0.01 and 60 (it is 1e-30))"},
        LoadErrorCase{"AttackThatNeverComes", "robots", "Sniper", R"({"attackSpeed": 1e6})",
                      R"(robot "Sniper": field "attackSpeed" must lie between 0.01 and 60 (it is 1000000))"},
        LoadErrorCase{"EndlessReload", "robots", "Pistol", R"({"reloadSpeed": 1e9})",
                      R"(robot "Pistol": field "reloadSpeed" must lie between 0 and 60 (it is 1000000000))"},
        LoadErrorCase{"HugeHealth", "zombies", "Basic", kHugeHealth,
                      R"(zombie "Basic": field "levelStats[0].maxHealth" )"
                      R"(must lie between 1 and 1000000 (it is 1e+30))"},
        LoadErrorCase{"ThirdBullet", "robots", "Sniper", kThirdBullet,
                      R"(robot "Sniper": field "levelStats[0].bulletIndex" must lie between 0 and 1 (it is 2))"},
        LoadErrorCase{"InstantRunner", "zombies", "Fast", kInstantRunner,
                      R"(zombie "Fast": field "levelStats[0].movingSpeed" must lie between 0 and 50 (it is 10000))"},
        LoadErrorCase{"PriceBeyondAnyWallet", "robots", "Pumpgun", R"({"baseUpgradePrice": 3e38})",
                      R"(robot "Pumpgun": field "baseUpgradePrice" must lie between 0 and 1000000000 (it is 3e+38))"}),
    [](const ::testing::TestParamInfo<LoadErrorCase>& info) { return info.param.name; });

// The special attack of a zombie kind: its class, and a drone's numbers.
INSTANTIATE_TEST_SUITE_P(
    Special, UnitCatalogErrorTest,
    ::testing::Values(
        LoadErrorCase{"SpecialNotAnObject", "zombies", "Gamer", R"({"special": "Drone"})",
                      R"(zombie "Gamer": field "special" must be an object)"},
        LoadErrorCase{"SpecialWithoutClass", "zombies", "Gamer", R"({"special": {"dodgePossibility": 0.1}})",
                      R"(zombie "Gamer": field "special.class" is missing)"},
        LoadErrorCase{"UnknownSpecialClass", "zombies", "Gamer", R"({"special": {"class": "Laser"}})",
                      R"(zombie "Gamer": field "special.class" has unknown value "Laser" (HeadGun, Electro or Drone))"},
        LoadErrorCase{"MisspeltSpecialField", "zombies", "Gamer", R"({"special": {"class": "Drone", "dodge": 1}})",
                      R"(zombie "Gamer": field "special.dodge" is not a known field)"},
        LoadErrorCase{"DodgeAboveOne", "zombies", "Gamer",
                      R"({"special": {"class": "Drone", "dodgePossibility": 1.5}})",
                      R"(zombie "Gamer": field "special.dodgePossibility" must lie between 0 and 1 (it is 1.5))"},
        LoadErrorCase{"CircleOutOfReach", "zombies", "Gamer",
                      R"({"special": {"class": "Drone", "radiusMultiplier": 0.5}})",
                      R"(zombie "Gamer": field "special.radiusMultiplier" must lie between 0.05 and 0.45 (it is 0.5))"},
        LoadErrorCase{"EndlessSpin", "zombies", "Gamer",
                      R"({"special": {"class": "Drone", "rotateAroundSpeed": 1e9}})",
                      R"(zombie "Gamer": field "special.rotateAroundSpeed" must lie between 0 and 10 (it is 1000000000))"},
        LoadErrorCase{"DroneNumberOnAnotherClass", "zombies", "Tank",
                      R"({"special": {"class": "HeadGun", "dodgePossibility": 0.1}})",
                      R"(zombie "Tank": field "special.dodgePossibility" belongs to a Drone only)"},
        LoadErrorCase{"SpecialOnAPlayerRobot", "robots", "Pistol", R"({"special": {"class": "HeadGun"}})",
                      R"(robot "Pistol": field "special" is not a known field)"}),
    [](const ::testing::TestParamInfo<LoadErrorCase>& info) { return info.param.name; });

TEST_F(UnitCatalogTest, ReadsSpecialAttacksWithTheDronesDefaults) {
  using Kind = game::SpecialAttack::Kind;
  JsonRecord document = MinimalDocument();
  JsonRecord& zombies = document["zombies"];
  // The class is a matter of data, not of kind: the basic zombie becomes a drone here. Only the
  // dodge chance is given, so the other drone numbers have to come from the defaults.
  zombies[0]["special"] = JsonRecord{{"class", "Drone"}, {"dodgePossibility", 0.25f}};
  zombies[1]["special"] = JsonRecord{{"class", "Electro"}};
  const std::optional<UnitCatalog> catalog = LoadDocument(document);
  ASSERT_TRUE(catalog.has_value()) << error;

  const game::SpecialAttack& drone = catalog->FindZombie(ZombieType::Basic)->special;
  EXPECT_EQ(drone.kind, Kind::Drone);
  EXPECT_FLOAT_EQ(drone.dodgePossibility, 0.25f);
  // Compared with a default-made SpecialAttack, so the test stays right if that default is
  // changed.
  EXPECT_FLOAT_EQ(drone.radiusMultiplier, game::SpecialAttack{}.radiusMultiplier);
  EXPECT_EQ(catalog->FindZombie(ZombieType::Fast)->special.kind, Kind::Electro);
  // The minimal document gives Gamer no "special" field, and its absence must mean None.
  EXPECT_EQ(catalog->FindZombie(ZombieType::Gamer)->special.kind, Kind::None);
}

TEST_F(UnitCatalogTest, ALevelListLongerThanAHundredIsRefused) {
  JsonRecord document = MinimalDocument();
  // A reference into the document, so the entries added below are part of what gets loaded. The
  // list starts with one level and grows to 101, one more than allowed.
  JsonRecord& levels = document["zombies"][0]["levelStats"];
  while (levels.size() < 101) levels.push_back(levels[0]);
  EXPECT_FALSE(LoadDocument(document).has_value());
  EXPECT_EQ(error,
            file.string() + R"(: zombie "Basic": field "levelStats" must hold at most 100 entries (it holds 101))");
}

TEST_F(UnitCatalogTest, ANumberTooLargeForAFloatNamesItsLineAndField) {
  // Edited as text so that the exact spelling 1e39 reaches the parser, which has to quote it back.
  std::string text = platform::ToCompactJson(MinimalDocument());
  const std::string field = R"("attackSpeed":)";
  // The search for the field starts at "zombies", so it finds the one in the first zombie entry,
  // and `at` ends up on the first character of its number. The pattern has no space after the
  // colon because the text is compact.
  const std::size_t at = text.find(field, text.find(R"("zombies")")) + field.size();
  text.replace(at, text.find(',', at) - at, "1e39");
  std::ofstream(file) << "\n" << text;

  EXPECT_FALSE(UnitCatalog::Load(file, HasKnownTemplate, &error).has_value());
  EXPECT_EQ(error, file.string() + ": parse error at line 2, column " + std::to_string(at + 1) +
                       R"(: field "zombies[0].attackSpeed": number 1e39 is out of range)");
}

}  // namespace
