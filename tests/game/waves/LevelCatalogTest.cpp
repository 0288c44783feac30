/*
 * Checks that LevelCatalog turns a folder of level_<number>.json files into map levels, refuses
 * bad files with an exact message, and that the shipped levels keep their intended difficulty. One
 * valid level text is the base for the loader tests: each test parses it, changes a few members,
 * writes the result to a temporary folder and loads that. The shipped levels are loaded together
 * with the real unit data, as their health and timing checks depend on it. A failed load returns
 * no catalog and puts its message into the fixture's shared error string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/RobotStats.h"
#include "game/combat/UnitCatalog.h"
#include "game/combat/UnitKinds.h"
#include "game/waves/LevelCatalog.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/WaveGenerator.h"
#include "platform/store/Json.h"
#include "support/TempFolder.h"

namespace {

using game::LevelCatalog;
using game::MapLevel;
using game::Wave;
using game::WaveEntry;
using platform::JsonRecord;
using platform::Vector3;
using ZombieType = game::RobotKinds::ZombieType;

// The base level, which must itself load without error. Wave 0 leaves out the optional fields to
// show their defaults, and wave 1 sets them all. The error cases below rely on these numbers, for
// example ground X from -6 to 6 and Z from -5 to 30, and a spawn field that begins at Z 25.
constexpr char kLevel[] = R"({
  "layout": {
    "ground": {"minX": -6, "maxX": 6, "minZ": -5, "maxZ": 30},
    "leftBorder": [-3.5, 0, 25],
    "rightBorder": [3.5, 0, 28],
    "wall": {"position": [0, 0, 0], "size": [8, 1.5, 0.8]},
    "baseSize": [1, 0.5, 1],
    "bases": [[-2, 0, -3], [2, 0, -3]]
  },
  "meanHealthIncrease": 12.5,
  "Entries": [
    {"waveEntries": [{"WaitTime": 5, "zombieType": "Basic", "Amount": 3, "level": 1}]},
    {
      "simultaneousWaitTime": 4, "spawnTime": 10, "earnings": 44, "totalEarnings": 30,
      "healthPercentageIncrease": 17.5, "totalHealth": 380,
      "waveEntries": [
        {"WaitTime": 2, "zombieType": "Fast", "Amount": 2, "level": 2},
        {"WaitTime": 1.5, "zombieType": "Basic", "Amount": 0, "level": 1}
      ],
      "simultaneousWave": [{"WaitTime": 0.25, "zombieType": "Gamer", "Amount": 1, "level": 3}]
    }
  ]
})";

// Parses again on each call, so a caller may change its copy freely. The result is dereferenced
// unchecked, which holds as long as kLevel stays valid JSON.
JsonRecord Level() { return *platform::ParseJson(kLevel); }

// The same level without its side stream.
JsonRecord LevelWithoutSideStream() {
  JsonRecord level = Level();
  // The wave keeps its simultaneousWaitTime of 4; a delay without a side stream is accepted.
  level["Entries"][1].erase("simultaneousWave");
  return level;
}

class LevelCatalogTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // Load right after it sees the full text. Writing the same name again replaces the content.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder.Path() / name) << text; }
  void Write(const std::string& name, const JsonRecord& level) { Write(name, platform::ToCompactJson(level)); }
  // Needed for string literals: they convert to std::string and to a JSON value alike, so without
  // this overload such a call would be ambiguous.
  void Write(const std::string& name, const char* text) { Write(name, std::string(text)); }
  std::string FileName(const std::string& name) const { return (folder.Path() / name).string(); }
  // The loaded levels keep the address of stats, so the catalog must not outlive the fixture.
  std::optional<LevelCatalog> Load() { return LevelCatalog::Load(folder.Path(), &stats, &error); }

  const testing_support::TempFolder folder;
  // Default-constructed, with no unit data behind it. Checks that depend on a zombie's health are
  // made in ShippedLevelsTest, which fills its stats from the unit catalog.
  const game::StatsContainer stats;
  std::string error;
};

TEST_F(LevelCatalogTest, ReadsLayoutWavesAndEntriesInFileOrder) {
  Write("level_1.json", Level());
  Write("level_2.json", LevelWithoutSideStream());

  auto catalog = Load();

  ASSERT_TRUE(catalog.has_value()) << error;
  // An ASSERT, because the lines below index into the list; the same goes for the other size
  // checks that come before an index.
  ASSERT_EQ(catalog->levels().size(), 2u);
  const MapLevel& level = catalog->levels()[0];
  EXPECT_EQ(level.file, FileName("level_1.json"));
  EXPECT_EQ(level.layout.ground.minX, -6.0f);
  EXPECT_EQ(level.layout.ground.maxZ, 30.0f);
  EXPECT_EQ(level.layout.leftBorder, Vector3(-3.5f, 0.0f, 25.0f));
  EXPECT_EQ(level.layout.rightBorder, Vector3(3.5f, 0.0f, 28.0f));
  EXPECT_EQ(level.layout.wallSize, Vector3(8.0f, 1.5f, 0.8f));
  EXPECT_EQ(level.layout.basePositions, (std::vector<Vector3>{{-2, 0, -3}, {2, 0, -3}}));
  // The loader passes on the pointer it was given and does not copy the stats.
  EXPECT_EQ(level.waves.statsContainer, &stats);
  EXPECT_EQ(level.waves.meanHealthIncrease, 12.5f);
  ASSERT_EQ(level.waves.Entries.size(), 2u);

  const Wave& plain = level.waves.Entries[0];
  // Wave 0 does not name these fields, so they must come out as 0 and the side stream as empty.
  EXPECT_EQ(plain.simultaneousWaitTime, 0);
  EXPECT_EQ(plain.spawnTime, 0);
  EXPECT_TRUE(plain.simultaneousWave.empty());
  ASSERT_EQ(plain.waveEntries.size(), 1u);
  EXPECT_EQ(plain.waveEntries[0].WaitTime, 5.0f);
  EXPECT_EQ(plain.waveEntries[0].zombieType, ZombieType::Basic);
  EXPECT_EQ(plain.waveEntries[0].Amount, 3);

  const Wave& full = level.waves.Entries[1];
  EXPECT_EQ(full.simultaneousWaitTime, 4);
  EXPECT_EQ(full.spawnTime, 10);
  EXPECT_EQ(full.earnings, 44);
  EXPECT_EQ(full.totalEarnings, 30);
  EXPECT_EQ(full.healthPercentageIncrease, 17.5f);
  EXPECT_EQ(full.totalHealth, 380);
  ASSERT_EQ(full.waveEntries.size(), 2u);
  EXPECT_EQ(full.waveEntries[0].zombieType, ZombieType::Fast);
  EXPECT_EQ(full.waveEntries[0].level, 2);
  EXPECT_EQ(full.waveEntries[1].Amount, 0) << "an entry may spawn nobody if the sequence spawns someone";
  ASSERT_EQ(full.simultaneousWave.size(), 1u);
  EXPECT_EQ(full.simultaneousWave[0].WaitTime, 0.25f) << "raised to 1 only when the side stream reaches it";
  EXPECT_EQ(full.simultaneousWave[0].zombieType, ZombieType::Gamer);
  EXPECT_EQ(full.simultaneousWave[0].level, 3);

  const std::vector<game::EnemyLevelWaves*> waves = catalog->waves();
  ASSERT_EQ(waves.size(), 2u);
  // The pointers lead into the catalog's own levels and are not copies, so they are valid only
  // while the catalog exists.
  EXPECT_EQ(waves[1], &catalog->levels()[1].waves);
}

// Authored positions give the middle of the bottom face and sizes are full lengths, while the
// navigation mesh wants centres and half lengths. The wall at Y 0 with a height of 1.5 gets its
// centre at 0.75 and half lengths of 4, 0.75 and 0.4. The wall is obstacle 0 and the bases follow
// in file order, so obstacle 2 is the second base.
TEST_F(LevelCatalogTest, LayoutBecomesGroundWithWallAndBasesAsObstacles) {
  Write("level_1.json", Level());
  Write("level_2.json", Level());
  const auto catalog = Load();
  ASSERT_TRUE(catalog.has_value()) << error;

  const platform::NavMeshLayout nav = catalog->levels()[0].layout.ToNavMeshLayout();

  EXPECT_EQ(nav.minX, -6.0f);
  EXPECT_EQ(nav.maxX, 6.0f);
  EXPECT_EQ(nav.minZ, -5.0f);
  EXPECT_EQ(nav.maxZ, 30.0f);
  ASSERT_EQ(nav.obstacles.size(), 3u);
  EXPECT_EQ(nav.obstacles[0].center, Vector3(0.0f, 0.75f, 0.0f)) << "the wall stands on the ground";
  EXPECT_EQ(nav.obstacles[0].halfExtents, Vector3(4.0f, 0.75f, 0.4f));
  EXPECT_EQ(nav.obstacles[2].center, Vector3(2.0f, 0.25f, -3.0f));
  EXPECT_EQ(nav.obstacles[2].halfExtents, Vector3(0.5f, 0.25f, 0.5f));
  EXPECT_EQ(nav.obstacles[2].yawDegrees, 0.0f);
}

TEST_F(LevelCatalogTest, FolderProblemsNameTheFolderOrFile) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, text
    std::string message;                                     // after the folder's path
  };
  // Every file in the table holds a valid level, so only the names and the number of files can be
  // at fault.
  const std::string level = platform::ToCompactJson(Level());
  // Messages about a file continue the folder's path with the platform's separator, while messages
  // about the folder follow its path directly.
  const std::string separator(1, std::filesystem::path::preferred_separator);
  const std::string tooFew = ": needs at least two levels, as the second one is replayed after the last";
  // In the last two cases just one file has a proper name, yet the misnamed file is reported and
  // not the lack of a second level: a bad name is the more useful message.
  const std::vector<Case> cases = {
      {"Empty", {}, tooFew},
      {"OneLevel", {{"level_1.json", level}}, tooFew},
      {"Gap", {{"level_1.json", level}, {"level_3.json", level}}, ": level_2.json is missing"},
      {"NoFirst", {{"level_2.json", level}, {"level_3.json", level}}, ": level_1.json is missing"},
      {"Capitalised", {{"level_1.json", level}, {"Level_2.json", level}},
       separator + "Level_2.json: is not named level_<number>.json"},
      {"LeadingZero", {{"level_1.json", level}, {"level_02.json", level}},
       separator + "level_02.json: is not named level_<number>.json"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, as files left from the case before would fill a gap or add to
    // the count.
    const testing_support::TempFolder caseFolder;
    for (const auto& [name, text] : c.files) std::ofstream(caseFolder.Path() / name) << text;
    EXPECT_FALSE(LevelCatalog::Load(caseFolder.Path(), &stats, &error).has_value()) << c.name;
    // The error string is reused from case to case, so the exact comparison also shows that each
    // failed load overwrites it.
    EXPECT_EQ(error, caseFolder.Path().string() + c.message) << c.name;
  }
}

TEST_F(LevelCatalogTest, OtherFilesOfTheFolderAreLeftAlone) {
  Write("level_1.json", Level());
  Write("level_2.json", Level());
  // A file without the .json ending is passed over, whereas a .json file with a wrong name stops
  // the load, as FolderProblemsNameTheFolderOrFile shows.
  Write("README.txt", "notes");

  EXPECT_TRUE(Load().has_value()) << error;
}

TEST_F(LevelCatalogTest, UnreadableFilesReportTheirName) {
  // A missing folder is reported with the system's own reason after the path.
  EXPECT_FALSE(LevelCatalog::Load(folder.Path() / "absent", &stats, &error).has_value());
  EXPECT_EQ(error, "Cannot open " + (folder.Path() / "absent").string() + ": No such file or directory");

  Write("level_1.json", Level());
  // Cut off after the key, so the parser fails before any level rule is looked at.
  Write("level_2.json", R"({"layout": )");
  EXPECT_FALSE(Load().has_value());
  // Only the beginning is compared, because the rest of the message is the parser's own wording.
  EXPECT_TRUE(error.starts_with(FileName("level_2.json") + ": parse error")) << error;
}

// The second level's waves are replayed after the last level on whichever
// level's field is showing.
TEST_F(LevelCatalogTest, SideStreamsOfTheReplayedLevelNeedALaneOnEveryField) {
  // A field from X 0.2 to 0.9 is too narrow to hold a lane, which is allowed while no side stream
  // has to run on it.
  JsonRecord narrow = LevelWithoutSideStream();
  narrow["layout"]["leftBorder"] = JsonRecord::array({0.2f, 0, 25});
  narrow["layout"]["rightBorder"] = JsonRecord::array({0.9f, 0, 28});
  Write("level_1.json", narrow);
  Write("level_2.json", LevelWithoutSideStream());
  Write("level_3.json", Level());
  // Level 3 has a side stream here, but it plays on its own wide field and is not replayed, so the
  // narrow first level still passes.
  ASSERT_TRUE(Load().has_value()) << "a narrow field without side streams is fine: " << error;

  // Now the second level has a side stream too. Its own field has lanes, but its replay may run on
  // the field of level 1, so level 1 is the file named in the error.
  Write("level_2.json", Level());
  EXPECT_FALSE(Load().has_value());
  EXPECT_EQ(error, FileName("level_1.json") +
                       ": layout: the spawn field from X 0.2 to 0.9 has no lane for the side streams of "
                       "level_2.json, which is replayed after the last level");
}

// One change to the base level. The pointer "" stands for the whole document, which is how
// NotAnObject replaces it with a list.
struct Patch {
  // A path to a member that does not exist adds it, which is how the cases with unknown and
  // misspelt fields are made.
  const char* pointer;  // JSON pointer into level_1.json
  const char* value;    // JSON text; nullptr removes the member
};

struct LevelErrorCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits alone.
  const char* name;
  // Applied in order. Several are needed where one change cannot break the rule: two amounts of
  // 6000 each pass the limit of 10000, but together they make 12000.
  std::vector<Patch> patches;
  const char* message;  // after "<level_1.json>: "
};

// Takes its folder, Load and error string from LevelCatalogTest, and each case gets a fresh
// instance, so no case sees another's files.
class LevelCatalogErrorTest : public LevelCatalogTest, public ::testing::WithParamInterface<LevelErrorCase> {};

TEST_P(LevelCatalogErrorTest, StopsWithAMessageNamingFileWaveEntryAndField) {
  JsonRecord level = Level();
  for (const Patch& patch : GetParam().patches) {
    const JsonRecord::json_pointer pointer(patch.pointer);
    if (patch.value) {
      // Dereferenced unchecked, so the value must be valid JSON; a plain string needs its own
      // quotes inside the text, as in R"("Zombi")".
      level[pointer] = *platform::ParseJson(patch.value);
    } else {
      // Removal goes through the parent, which must exist and be an object; a list element cannot
      // be removed by this route.
      level.at(pointer.parent_pointer()).erase(pointer.back());
    }
  }
  Write("level_1.json", level);
  // Left unchanged, because a folder with one level is refused for that reason alone.
  Write("level_2.json", Level());

  EXPECT_FALSE(Load().has_value());
  // The load stops at the first broken rule, so this comparison also fixes the order of the
  // checks. BordersABillionApart breaks the limits of both ground sides and both borders, but
  // expects the message for ground.minX.
  EXPECT_EQ(error, FileName("level_1.json") + ": " + GetParam().message);
}

// Positions are judged by the edges of the box, not its centre. A wall moved to X 3 with a width
// of 8 reaches X 7, past the ground's 6. A base at Z -5 with a depth of 1 reaches -5.5, past -5. A
// wall at Z 25 with a depth of 0.8 reaches 25.4, while the field starts at 25, the nearer of the
// two borders. MainSequenceOfNobody needs one change, as the second entry of that wave already has
// an amount of 0.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelCatalogErrorTest,
    ::testing::Values(
        // The file.
        LevelErrorCase{"NotAnObject", {{"", "[]"}}, R"(must hold an object with "layout" and "Entries")"},
        LevelErrorCase{"UnknownField", {{"/waves", "[]"}}, R"(field "waves" is not a known field)"},
        LevelErrorCase{"NoLayout", {{"/layout", nullptr}}, R"(field "layout" is missing)"},
        LevelErrorCase{"LayoutNotAnObject", {{"/layout", "[]"}}, R"(field "layout" must be an object)"},
        LevelErrorCase{"NoWaves", {{"/Entries", nullptr}}, R"(field "Entries" is missing)"},
        LevelErrorCase{"EmptyWaves", {{"/Entries", "[]"}}, R"(field "Entries" must hold at least one wave)"},
        LevelErrorCase{"WaveNotAnObject", {{"/Entries/1", "3"}}, "wave 1 must be an object"},
        // The layout.
        LevelErrorCase{"GroundFieldMissing", {{"/layout/ground/maxZ", nullptr}},
                       R"(layout: field "ground.maxZ" is missing)"},
        LevelErrorCase{"GroundInverted", {{"/layout/ground/maxX", "-7"}},
                       R"(layout: field "ground.maxX" must be greater than minX)"},
        LevelErrorCase{"BorderNotAPoint", {{"/layout/leftBorder", "[1, 2]"}},
                       R"(layout: field "leftBorder" must be a list of three numbers)"},
        LevelErrorCase{"BordersSwapped", {{"/layout/rightBorder", "[-4, 0, 28]"}},
                       R"(layout: field "rightBorder" must lie right of leftBorder (X above -3.5))"},
        LevelErrorCase{"BorderOffTheGround", {{"/layout/rightBorder", "[3.5, 0, 31]"}},
                       R"(layout: field "rightBorder" lies outside the ground)"},
        LevelErrorCase{"WallFieldMisspelt", {{"/layout/wall/sise", "[1, 1, 1]"}},
                       R"(layout: field "wall.sise" is not a known field)"},
        LevelErrorCase{"FlatWall", {{"/layout/wall/size", "[8, 0, 0.8]"}},
                       R"(layout: field "wall.size" must be greater than 0 in x, y and z)"},
        LevelErrorCase{"WallOffTheGround", {{"/layout/wall/position", "[3, 0, 0]"}},
                       R"(layout: field "wall" lies outside the ground)"},
        LevelErrorCase{"WallAcrossTheGround", {{"/layout/wall/size", "[12, 1.5, 0.8]"}},
                       R"(layout: field "wall" spans the whole ground and leaves no way round it)"},
        LevelErrorCase{"WallInTheSpawnField", {{"/layout/wall/position", "[0, 0, 25]"}},
                       R"(layout: field "wall" must stand before the spawn field )"
                       R"((it reaches Z 25.4, the field starts at Z 25))"},
        LevelErrorCase{"NoBaseSize", {{"/layout/baseSize", nullptr}}, R"(layout: field "baseSize" is missing)"},
        LevelErrorCase{"NoBases", {{"/layout/bases", "[]"}}, R"(layout: field "bases" must hold at least one base)"},
        LevelErrorCase{"BaseNotAPoint", {{"/layout/bases/1", R"("x")"}},
                       R"(layout: field "bases[1]" must be a list of three numbers)"},
        LevelErrorCase{"BaseOffTheGround", {{"/layout/bases/0", "[-2, 0, -5]"}},
                       R"(layout: field "bases[0]" lies outside the ground)"},
        LevelErrorCase{"BaseInFrontOfTheWall", {{"/layout/bases/1", "[2, 0, 2]"}},
                       R"(layout: field "bases[1]" must stand behind the wall)"},
        // Waves.
        LevelErrorCase{"WaveFieldMisspelt", {{"/Entries/0/spawntime", "3"}},
                       R"(wave 0: field "spawntime" is not a known field)"},
        LevelErrorCase{"NoMainSequence", {{"/Entries/0/waveEntries", nullptr}},
                       R"(wave 0: field "waveEntries" is missing)"},
        LevelErrorCase{"MainSequenceNotAList", {{"/Entries/0/waveEntries", "{}"}},
                       R"(wave 0: field "waveEntries" must be a list)"},
        LevelErrorCase{"EmptyMainSequence", {{"/Entries/0/waveEntries", "[]"}},
                       R"(wave 0: field "waveEntries" must spawn at least one zombie)"},
        LevelErrorCase{"MainSequenceOfNobody", {{"/Entries/1/waveEntries/0/Amount", "0"}},
                       R"(wave 1: field "waveEntries" must spawn at least one zombie)"},
        LevelErrorCase{"SideStreamOfNobody", {{"/Entries/1/simultaneousWave/0/Amount", "0"}},
                       R"(wave 1: field "simultaneousWave" must spawn at least one zombie)"},
        LevelErrorCase{"NegativeSideStreamDelay", {{"/Entries/1/simultaneousWaitTime", "-1"}},
                       R"(wave 1: field "simultaneousWaitTime" must lie between 0 and 3600 (it is -1))"},
        LevelErrorCase{"FractionalTotalHealth", {{"/Entries/1/totalHealth", "380.5"}},
                       R"(wave 1: field "totalHealth" must be a whole number)"},
        LevelErrorCase{"SideStreamWithoutALane",
                       {{"/layout/leftBorder", "[0.2, 0, 25]"}, {"/layout/rightBorder", "[0.9, 0, 28]"}},
                       R"(wave 1: field "simultaneousWave" needs a lane, )"
                       R"(but the spawn field from X 0.2 to 0.9 has none)"},
        // Entries.
        LevelErrorCase{"EntryNotAnObject", {{"/Entries/1/waveEntries/1", "[]"}}, "wave 1: entry 1 must be an object"},
        LevelErrorCase{"UnknownKind", {{"/Entries/1/waveEntries/1/zombieType", R"("Zombi")"}},
                       R"(wave 1: entry 1: field "zombieType" names an unknown zombie kind "Zombi")"},
        LevelErrorCase{"KindAsNumber", {{"/Entries/1/waveEntries/1/zombieType", "2"}},
                       R"(wave 1: entry 1: field "zombieType" must be a zombie kind name)"},
        LevelErrorCase{"UnknownSideKind", {{"/Entries/1/simultaneousWave/0/zombieType", R"("Tnak")"}},
                       R"(wave 1: side entry 0: field "zombieType" names an unknown zombie kind "Tnak")"},
        LevelErrorCase{"NoAmount", {{"/Entries/0/waveEntries/0/Amount", nullptr}},
                       R"(wave 0: entry 0: field "Amount" is missing)"},
        LevelErrorCase{"NegativeAmount", {{"/Entries/0/waveEntries/0/Amount", "-2"}},
                       R"(wave 0: entry 0: field "Amount" must lie between 0 and 10000 (it is -2))"},
        LevelErrorCase{"FractionalAmount", {{"/Entries/0/waveEntries/0/Amount", "2.5"}},
                       R"(wave 0: entry 0: field "Amount" must be a whole number)"},
        LevelErrorCase{"NegativeWait", {{"/Entries/0/waveEntries/0/WaitTime", "-1"}},
                       R"(wave 0: entry 0: field "WaitTime" must lie between 0 and 3600 (it is -1))"},
        LevelErrorCase{"LevelZero", {{"/Entries/0/waveEntries/0/level", "0"}},
                       R"(wave 0: entry 0: field "level" must lie between 1 and 200 (it is 0))"},
        LevelErrorCase{"AuthoredPosition", {{"/Entries/0/waveEntries/0/position", "[0, 0, 0]"}},
                       R"(wave 0: entry 0: field "position" is not a known field)"}),
    [](const ::testing::TestParamInfo<LevelErrorCase>& info) { return info.param.name; });

// Values that pass every shape check but, once played, would allocate a lane
// strip or a lane per unit of an endless field, build a navigation mesh for
// ever, or overflow the count of a wave's zombies.
INSTANTIATE_TEST_SUITE_P(
    Limits, LevelCatalogErrorTest,
    ::testing::Values(
        LevelErrorCase{"GroundToTheEndOfFloats", {{"/layout/ground/minX", "-3e38"}, {"/layout/ground/maxX", "3e38"}},
                       R"(layout: field "ground.minX" must lie between -50 and 50 (it is -3e+38))"},
        LevelErrorCase{"GroundAMillionDeep", {{"/layout/ground/maxZ", "1e6"}},
                       R"(layout: field "ground.maxZ" must lie between -50 and 50 (it is 1000000))"},
        LevelErrorCase{"GroundJustPastTheLimit", {{"/layout/ground/minZ", "-50.5"}},
                       R"(layout: field "ground.minZ" must lie between -50 and 50 (it is -50.5))"},
        LevelErrorCase{"BordersABillionApart",
                       {{"/layout/ground/minX", "-1e9"},
                        {"/layout/ground/maxX", "1e9"},
                        {"/layout/leftBorder", "[-1e9, 0, 25]"},
                        {"/layout/rightBorder", "[1e9, 0, 28]"}},
                       R"(layout: field "ground.minX" must lie between -50 and 50 (it is -1000000000))"},
        LevelErrorCase{"BorderFarOut", {{"/layout/rightBorder", "[1e9, 0, 28]"}},
                       R"(layout: field "rightBorder" must lie between -50 and 50 in x, y and z (x is 1000000000))"},
        LevelErrorCase{"BaseFarBelow", {{"/layout/bases/1", "[2, -1e20, -3]"}},
                       R"(layout: field "bases[1]" must lie between -50 and 50 in x, y and z (y is -1e+20))"},
        LevelErrorCase{"WallTallerThanTheField", {{"/layout/wall/size", "[8, 1e9, 0.8]"}},
                       R"(layout: field "wall.size" must lie between 0 and 100 in x, y and z (y is 1000000000))"},
        LevelErrorCase{"TwoBillionZombies", {{"/Entries/1/waveEntries/0/Amount", "2000000000"}},
                       R"(wave 1: entry 0: field "Amount" must lie between 0 and 10000 (it is 2000000000))"},
        LevelErrorCase{"TwoEntriesPastTheWaveTotal",
                       {{"/Entries/1/waveEntries/0/Amount", "6000"}, {"/Entries/1/waveEntries/1/Amount", "6000"}},
                       R"(wave 1: field "waveEntries" must spawn at most 10000 zombies (it spawns 12000))"},
        LevelErrorCase{"SideStreamPastTheWaveTotal",
                       {{"/Entries/1/simultaneousWave/0/Amount", "10000"},
                        {"/Entries/1/simultaneousWave/1", R"({"WaitTime": 1, "zombieType": "Basic", "Amount": 1,
                                                              "level": 1})"}},
                       R"(wave 1: field "simultaneousWave" must spawn at most 10000 zombies (it spawns 10001))"},
        LevelErrorCase{"ZombieLevelPastGrowth", {{"/Entries/0/waveEntries/0/level", "1000000000"}},
                       R"(wave 0: entry 0: field "level" must lie between 1 and 200 (it is 1000000000))"},
        LevelErrorCase{"WaitOfAYear", {{"/Entries/0/waveEntries/0/WaitTime", "3.2e7"}},
                       R"(wave 0: entry 0: field "WaitTime" must lie between 0 and 3600 (it is 32000000))"},
        LevelErrorCase{"SideStreamBudgetPastAnHour", {{"/Entries/1/spawnTime", "-2000000000"}},
                       R"(wave 1: field "spawnTime" must lie between -3600 and 3600 (it is -2000000000))"}),
    [](const ::testing::TestParamInfo<LevelErrorCase>& info) { return info.param.name; });

// Lists past their caps; made in code, as a fixture of 101 entries says less.
TEST_F(LevelCatalogTest, ListsLongerThanTheirCapsAreRefused) {
  struct Case {
    const char* pointer;
    // The largest length still accepted; the test goes one past it.
    std::size_t cap;
    const char* message;
  };
  const Case cases[] = {
      {"/layout/bases", 20, R"(layout: field "bases" must hold at most 20 entries (it holds 21))"},
      {"/Entries/0/waveEntries", 100, R"(wave 0: field "waveEntries" must hold at most 100 entries (it holds 101))"},
      {"/Entries", 1000, R"(field "Entries" must hold at most 1000 entries (it holds 1001))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    JsonRecord level = Level();
    // A reference into level, so the loop below grows the document itself. It appends copies of
    // the first element until the list is one longer than the cap: the bases go from 2 to 21.
    // Copying keeps other limits out of reach, as 101 entries of 3 zombies make 303, far below the
    // 10000 allowed in a wave.
    JsonRecord& list = level[JsonRecord::json_pointer(c.pointer)];
    while (list.size() <= c.cap) list.push_back(list[0]);
    Write("level_1.json", level);
    Write("level_2.json", Level());
    EXPECT_FALSE(Load().has_value());
    EXPECT_EQ(error, FileName("level_1.json") + ": " + c.message);
  }
}

// The shipped levels, and the feel the designers gave them.
class ShippedLevelsTest : public ::testing::Test {
 protected:
  // Each step needs the one before: the stats are built from the units, and the catalog checks its
  // levels against the stats. A failed ASSERT here makes GoogleTest skip the test body, so the
  // tests may dereference units and catalog without checking them.
  void SetUp() override {
    units = game::UnitCatalog::Load(std::filesystem::path(LANEHOLD_DATA_DIR) / "units.json",
                                    [](std::string_view) { return true; }, &error);
    ASSERT_TRUE(units.has_value()) << error;
    stats = game::StatsContainer::FromCatalog(*units);
    catalog = LevelCatalog::Load(std::filesystem::path(LANEHOLD_DATA_DIR) / "levels", &stats, &error);
    ASSERT_TRUE(catalog.has_value()) << error;
  }

  // Dereferences the lookup directly, so the kind must be present in units.json.
  const game::RobotStats& ZombieStats(ZombieType type) const { return *units->FindZombie(type); }

  std::optional<game::UnitCatalog> units;
  // Declared before the catalog, whose levels keep its address; members are destroyed in reverse
  // order, so the catalog goes first.
  game::StatsContainer stats;
  std::optional<LevelCatalog> catalog;
  std::string error;
};

TEST_F(ShippedLevelsTest, FiveLevelsOfFifteenWavesOnFieldsWithLanes) {
  ASSERT_EQ(catalog->levels().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const MapLevel& level = catalog->levels()[i];
    // The list is in play order and counts from 0, so index 0 must be level_1.json.
    EXPECT_TRUE(level.file.ends_with("level_" + std::to_string(i + 1) + ".json")) << level.file;
    EXPECT_EQ(level.waves.Entries.size(), 15u) << level.file << ": the level end shows \"/15\"";
    EXPECT_EQ(level.waves.statsContainer, &stats);
    // Between three and five bases on each shipped level, far below the 20 the loader accepts.
    EXPECT_GE(level.layout.basePositions.size(), 3u) << level.file;
    EXPECT_LE(level.layout.basePositions.size(), 5u) << level.file;
    EXPECT_FALSE(
        game::WaveGenerator::LanesBetween(level.layout.leftBorder.x, level.layout.rightBorder.x).empty());
  }
}

// Past 2^24 health a shot of 1 no longer counts: such a zombie once made
// the kill-time forecast loop for ever, and cannot be worn down in play.
TEST_F(ShippedLevelsTest, AZombieLevelGrowingHealthPastWhatShotsCanWearDownIsRefused) {
  const testing_support::TempFolder folder;
  // Copies the files that lie directly in the folder, so the change below never touches the
  // shipped data.
  std::filesystem::copy(std::filesystem::path(LANEHOLD_DATA_DIR) / "levels", folder.Path());
  const std::filesystem::path file = folder.Path() / "level_1.json";
  JsonRecord level = *platform::LoadJsonFile(file, &error);
  // A Basic zombie at level 133 has grown past 2^24.
  level["Entries"][0]["waveEntries"][0]["level"] = 133;
  // The temporary stream closes at the end of this statement, before the load reads the file.
  std::ofstream(file) << platform::ToCompactJson(level);
  EXPECT_FALSE(LevelCatalog::Load(folder.Path(), &stats, &error).has_value());
  // Level 133 lies within the accepted 1 to 200, so the plain range check lets it through. It is
  // the health it grows to, 23463366, that exceeds 2^24 = 16777216.
  EXPECT_EQ(error, file.string() + ": wave 0: entry 0: field \"level\" grows zombie \"Basic\" to a health of "
                                   "23463366, more than 16777216");
}

TEST_F(ShippedLevelsTest, KindsArriveOneAtATimeAllByTheEndOfTheSecondLevel) {
  // Where each kind first appears: (level index, wave index).
  std::map<ZombieType, std::pair<std::size_t, std::size_t>> first;
  // Later than any real place, so the first side stream found replaces it. Pairs compare by level
  // first and then by wave.
  std::pair<std::size_t, std::size_t> firstSideStream{99, 99};
  for (std::size_t l = 0; l < catalog->levels().size(); ++l) {
    const auto& waves = catalog->levels()[l].waves.Entries;
    for (std::size_t w = 0; w < waves.size(); ++w) {
      for (const auto* list : {&waves[w].waveEntries, &waves[w].simultaneousWave}) {
        // Levels and waves are visited in play order and try_emplace does not overwrite, so the
        // earliest place stays. An entry with an amount of 0 counts as an appearance too.
        for (const WaveEntry& entry : *list) first.try_emplace(entry.zombieType, l, w);
      }
      if (!waves[w].simultaneousWave.empty()) firstSideStream = std::min(firstSideStream, {l, w});
    }
  }
  // Has to come before the lookups below: operator[] would add an absent kind at (0, 0), a place
  // the check for Basic accepts.
  ASSERT_EQ(first.size(), 9u) << "every kind plays somewhere";
  EXPECT_EQ(first[ZombieType::Basic], std::make_pair(std::size_t{0}, std::size_t{0}));
  // Wave index 3 is the fourth wave, so the first three waves of the first level bring no Fast.
  EXPECT_GE(first[ZombieType::Fast], std::make_pair(std::size_t{0}, std::size_t{3}))
      << "the opening waves are Basics only";
  EXPECT_EQ(firstSideStream.first, 0u);
  EXPECT_GE(firstSideStream.second, 5u) << "side streams start in the middle of the first level";
  // Counts how many kinds make their first appearance in the same wave. Waves that bring nothing
  // new get no entry, so each count below must be exactly 1.
  std::map<std::pair<std::size_t, std::size_t>, int> newKinds;
  for (const auto& [type, where] : first) {
    EXPECT_LE(where.first, 1u) << game::UnitKinds::Name(type) << " appears by the end of the second level";
    ++newKinds[where];
  }
  for (const auto& [where, count] : newKinds) {
    EXPECT_EQ(count, 1) << "level " << where.first << " wave " << where.second << " brings one new kind at most";
  }
}

// Within a map level the waves grow in zombies, in kinds and in side
// streams; each map level starts its side streams earlier and ends with
// zombies coming faster than the one before. How hard that plays is measured
// by scripts/balance_table.sh.
TEST_F(ShippedLevelsTest, WavesGrowWithinEachLevelAndLevelsGrowHarder) {
  // Total health of a list: amount times the health of that kind at the entry's level, so higher
  // levels weigh in as well as larger numbers.
  const auto health = [&](const std::vector<WaveEntry>& entries) {
    float total = 0.0f;
    for (const WaveEntry& entry : entries) {
      total += static_cast<float>(entry.Amount) * ZombieStats(entry.zombieType).GetLevelStats(entry.level).maxHealth;
    }
    return total;
  };
  const auto zombies = [](const Wave& wave) {
    int count = 0;
    for (const auto* list : {&wave.waveEntries, &wave.simultaneousWave}) {
      for (const WaveEntry& entry : *list) count += entry.Amount;
    }
    return count;
  };
  // Counts distinct kinds over the main sequence and the side stream, so a kind that appears in
  // both counts once.
  const auto kinds = [](const Wave& wave) {
    std::set<ZombieType> seen;
    for (const auto* list : {&wave.waveEntries, &wave.simultaneousWave}) {
      for (const WaveEntry& entry : *list) seen.insert(entry.zombieType);
    }
    return seen.size();
  };
  // Start values that let the first level pass the comparisons below: 99 is beyond any wave index
  // here, and 3600 is the longest wait the loader accepts.
  std::size_t previousSideStream = 99;
  float previousLastWait = 3600.0f;
  for (const MapLevel& level : catalog->levels()) {
    SCOPED_TRACE(level.file);
    const auto& waves = level.waves.Entries;
    // front and back need at least one wave, which the loader guarantees by refusing an empty
    // "Entries".
    const Wave& opening = waves.front();
    const Wave& last = waves.back();
    EXPECT_GT(zombies(last), zombies(opening));
    // The opening wave is measured by its main sequence alone, since its side stream is required
    // to be empty just below.
    EXPECT_GT(health(last.waveEntries) + health(last.simultaneousWave), 2.0f * health(opening.waveEntries));
    EXPECT_GE(kinds(last), 3u);
    EXPECT_TRUE(opening.simultaneousWave.empty());
    EXPECT_FALSE(last.simultaneousWave.empty());
    const auto sideStream = std::find_if(waves.begin(), waves.end(),
                                         [](const Wave& wave) { return !wave.simultaneousWave.empty(); });
    // Without any side stream this would be the number of waves; the check on the last wave
    // reports that case.
    const auto firstSideStream = static_cast<std::size_t>(sideStream - waves.begin());
    // Strictly earlier from level to level. The opening wave has none, so the fifth level starts
    // at index 1 or later, and the four levels before it then push the first level's start to
    // index 5 or later.
    EXPECT_LT(firstSideStream, previousSideStream);
    previousSideStream = firstSideStream;
    ASSERT_FALSE(last.waveEntries.empty());
    // Compares the first entry of each last wave as the measure of pace; the waits of its later
    // entries are not looked at.
    EXPECT_LT(last.waveEntries.front().WaitTime, previousLastWait);
    previousLastWait = last.waveEntries.front().WaitTime;
  }
}

// A new player has one pistol soldier: a base loads one shot a second and a
// shot does 25 damage. The first waves must come slowly enough that it keeps
// up before the zombies reach the wall.
TEST_F(ShippedLevelsTest, OpeningWavesAreWinnableByOnePistolSoldier) {
  const game::RobotStats& pistol = *units->FindRobot(game::RobotKinds::RobotType::Pistol);
  const float shotDamage = static_cast<float>(pistol.GetLevelStats(1).damage);
  // Reload time alone, without attackSpeed, as the base is what limits the rate here.
  const float secondsPerShot = pistol.reloadSpeed;
  const MapLevel& level = catalog->levels()[0];
  // The shortest way a zombie can have: from the nearer border to the front face of the wall. With
  // the numbers of kLevel it would be 25 - (0 + 0.4) = 24.6.
  const float walk = std::min(level.layout.leftBorder.z, level.layout.rightBorder.z) -
                     (level.layout.wallPosition.z + level.layout.wallSize.z * 0.5f);
  EXPECT_GE(walk, 25.0f);
  EXPECT_LE(walk, 30.0f);

  const Wave& firstWave = level.waves.Entries[0];
  ASSERT_EQ(firstWave.waveEntries.size(), 1u);
  EXPECT_EQ(firstWave.waveEntries[0].zombieType, ZombieType::Basic);
  EXPECT_GE(firstWave.waveEntries[0].Amount, 3);
  EXPECT_LE(firstWave.waveEntries[0].Amount, 5);

  for (std::size_t w = 0; w < 3; ++w) {
    const Wave& wave = level.waves.Entries[w];
    // The count below covers the main sequence alone, so a side stream in these waves would go
    // unnoticed without this check.
    EXPECT_TRUE(wave.simultaneousWave.empty());
    // The k-th zombie (from 0) needs its shots loaded by the time it reaches
    // the wall: its spawn time plus the walk.
    float spawnTime = 0.0f;
    // Runs on through the whole wave, because one soldier has to deal with the zombies one after
    // another. A late zombie therefore needs the shots for those before it as well as its own.
    float shotsNeeded = 0.0f;
    // Set once per wave and not per entry, so the first zombie of a later entry still waits that
    // entry's WaitTime.
    bool firstZombie = true;
    for (const WaveEntry& entry : wave.waveEntries) {
      const game::RobotLevelStats& zombie = ZombieStats(entry.zombieType).GetLevelStats(entry.level);
      // Rounded up for each zombie, as damage left over from a killing shot does not carry to the
      // next one: at 25 a shot, 100 health takes 4 shots and 110 takes 5.
      const float shots = std::ceil(zombie.maxHealth / shotDamage);
      for (int i = 0; i < entry.Amount; ++i) {
        // Time runs from the first spawn, so the wait before it is left out; counting it would
        // make the wave look easier than it is.
        if (!firstZombie) spawnTime += entry.WaitTime;
        firstZombie = false;
        shotsNeeded += shots;
        // For example, with 4 shots a zombie, one shot a second, waits of 5 s, a walk of 25 and a
        // speed of 2, the third zombie needs 12 shots, so 12 s, and reaches the wall at 10 + 12.5
        // = 22.5 s.
        const float reachesWall = spawnTime + walk / zombie.movingSpeed;
        EXPECT_LE(shotsNeeded * secondsPerShot, reachesWall) << "wave " << w;
      }
    }
  }
}

}  // namespace
