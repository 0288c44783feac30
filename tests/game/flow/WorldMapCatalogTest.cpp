/*
 * Checks how the world map's JSON becomes a catalog: the shipped file must load with its tiles
 * inside the camera limits, and each broken text must be refused with a message that starts with
 * the file's path and names the field. The default map built from a level count is covered as
 * well. The fixture near the end loads a whole copied data folder, where a bad map fails the load
 * and an absent one yields a tile per level.
 */
#include <fstream>
#include <string>

#include "game/flow/GameData.h"
#include "game/flow/WorldMapCatalog.h"
#include "gtest/gtest.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using game::WorldMapCatalog;

TEST(WorldMapCatalogTest, TheShippedMapHasATileForEveryLevelInsideItsBounds) {
  std::string error;
  const auto map = WorldMapCatalog::Load(game::GameData::DefaultFolder() / "worldmap.json", &error);
  ASSERT_TRUE(map) << error;
  // These two numbers mirror the shipped worldmap.json, so a change to its tiles or start money
  // has to be made here too.
  EXPECT_EQ(map->tiles.size(), 5u);
  EXPECT_EQ(map->nextLevelStartMoney, 100);
  for (const platform::Vector3& tile : map->tiles) {
    EXPECT_GE(tile.x, map->xLimits[0]);
    EXPECT_LE(tile.x, map->xLimits[1]);
    EXPECT_GE(tile.z - 4.0f, map->zLimits[0]);  // the camera stands that far behind a tile
  }
}

TEST(WorldMapCatalogTest, EveryBadFieldIsNamedWithItsFile) {
  // Holds the fields without the outer braces and without nextLevelStartMoney, so a case can
  // append a field of its own and then close the object.
  const std::string good =
      R"("tiles":[[0,0,0]],"cameraHeight":30,"xLimits":[-5,5],"zLimits":[-5,5],"minZoom":20,"maxZoom":80,)"
      R"("startZoom":60)";
  struct Case {
    std::string text;
    std::string message;
  };
  // Some texts stop right after the faulty field, so they also fix the order of the checks: the
  // empty tiles list must be named although cameraHeight is absent too. The last case has every
  // field, but startZoom 45 lies above maxZoom 40.
  const Case cases[] = {
      {"{" + good + "}", R"(field "nextLevelStartMoney" is missing)"},
      {"{" + good + R"(,"nextLevelStartMoney":-1})", R"(field "nextLevelStartMoney" must lie between 0 and)"},
      {"{" + good + R"(,"nextLevelStartMoney":10,"speed":1})", R"(field "speed")"},
      {R"({"tiles":[],"nextLevelStartMoney":1})", R"(field "tiles" must hold at least one tile)"},
      {R"({"tiles":[[0,0]],"nextLevelStartMoney":1})", R"(field "tiles[0]" must be a list of three numbers)"},
      {R"({"tiles":[[0,0,0]],"cameraHeight":30,"xLimits":[5,-5]})", R"(field "xLimits" must not have its min)"},
      {R"({"tiles":[[0,0,0]],"cameraHeight":30,"xLimits":[0,1],"zLimits":[0]})",
       R"(field "zLimits" must hold two numbers)"},
      {R"({"tiles":[[0,0,0]],"cameraHeight":30,"xLimits":[0,1],"zLimits":[0,1],"minZoom":0})",
       R"(field "minZoom" must lie between 1 and 170)"},
      {R"({"tiles":[[0,0,0]],"cameraHeight":30,"xLimits":[0,1],"zLimits":[0,1],"minZoom":50,"maxZoom":40,)"
       R"("startZoom":45,"nextLevelStartMoney":1})",
       R"(field "minZoom" must not lie above maxZoom)"},
      {R"({"tiles":[[0,0,0]],"cameraHeight":30,"xLimits":[0,1],"zLimits":[0,1],"minZoom":20,"maxZoom":40,)"
       R"("startZoom":45,"nextLevelStartMoney":1})",
       R"(field "startZoom" must lie between minZoom and maxZoom)"},
  };
  for (const Case& c : cases) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "worldmap.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(WorldMapCatalog::Load(file, &error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the path is a prefix.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(WorldMapCatalogTest, AFolderWithoutAMapGetsOneTilePerLevel) {
  const WorldMapCatalog map = WorldMapCatalog::Default(3);
  ASSERT_EQ(map.tiles.size(), 3u);
  EXPECT_LE(map.minZoom, map.startZoom);
  EXPECT_LE(map.startZoom, map.maxZoom);
  // Zero levels still give one tile, so the default map is never empty.
  EXPECT_EQ(WorldMapCatalog::Default(0).tiles.size(), 1u);
}

}  // namespace

namespace {

class WorldMapDataTest : public testing_support::WorldFixture {
 protected:
  // A copy of the shipped data, without the map or with `map` as its text.
  std::filesystem::path Copy(const char* map) {
    std::filesystem::copy(game::GameData::DefaultFolder(), temp.Path() / "data",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = temp.Path() / "data" / "worldmap.json";
    std::filesystem::remove(file);
    if (map) std::ofstream(file) << map;
    return temp.Path() / "data";
  }
  testing_support::TempFolder temp;
};

TEST_F(WorldMapDataTest, ABadMapStopsStartUpAndAMissingOneGivesATilePerLevel) {
  {
    game::GameData data;
    std::string error;
    EXPECT_FALSE(data.Load(scene(), Copy(R"({"tiles":[]})"), &error));
    EXPECT_NE(error.find(R"(worldmap.json: field "tiles" must hold at least one tile)"), std::string::npos) << error;
  }
  // Copy() passes no overwrite option, so copying onto the files of the first half would throw;
  // the folder has to go first.
  std::filesystem::remove_all(temp.Path() / "data");
  game::GameData data;
  std::string error;
  ASSERT_TRUE(data.Load(scene(), Copy(nullptr), &error)) << error;
  EXPECT_EQ(data.worldMap().tiles.size(), data.levels().levels().size());
}

}  // namespace
