/*
 * Plays the world map inside the whole game scene: the tiles' markers and labels, the saved level
 * index, the walk to the next map level after a win, and dragging and zooming the map camera. The
 * tests click buttons, feed pointer and touch input or call the managers directly, then let frames
 * pass before they look at the result. Level progress is shared through the wave manager's level
 * and wave indices, so a test sets those before the call that reads them. The drag tests build on
 * the same fixture but start with the map page already open.
 */
#include <string>
#include <vector>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseManager.h"
#include "game/economy/Player.h"
#include "game/economy/SaveManager.h"
#include "game/flow/LevelEndScreen.h"
#include "game/flow/MapDragController.h"
#include "game/flow/MapManager.h"
#include "game/flow/NextLevelManager.h"
#include "game/flow/WorldMap.h"
#include "game/flow/WorldMapTile.h"
#include "game/presentation/LoadingScreen.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/physics/Collider.h"
#include "support/GameSceneFixture.h"

namespace {

using game::MainMenuManager;
using game::MapManager;
using game::WaveManager;
using game::WorldMap;
using game::WorldMapTile;
using Page = MainMenuManager::PageState;

// One value for a tile's three marker objects, so a whole map can be compared as a single list.
enum class Mark { Cleared, Uncleared, Current };

class WorldMapTest : public testing_support::GameSceneFixture {
 protected:
  // Runs the clock for the load delay plus the loading screen's fade, so each test body begins
  // after both.
  WorldMapTest() { Seconds(game::SaveManager::kLoadDelay + game::LoadingScreen::kFadeSeconds); }

  // Through the map manager: the map is built hidden and wakes when first shown.
  WorldMap& Map() { return *MapManager::Instance->worldMapView; }
  // The drag controller sits on the same object as the map view, so it too is reached through the
  // manager.
  game::MapDragController& Drag() { return *Map().gameObject().GetComponent<game::MapDragController>(); }
  WaveManager& Waves() { return *WaveManager::Instance; }
  platform::Transform& MapCamera() { return Object("Map Camera").transform(); }

  // What tile `i` shows: exactly one of its markers is up.
  Mark MarkOf(std::size_t i) {
    const WorldMapTile& tile = *Map().mapTiles[i];
    // Adding the three flags catches a tile with two markers up: the sum is then 2 and the check
    // fails, although the returns below would still pick one of them.
    const int shown = int{tile.cleared->activeSelf()} + int{tile.uncleared->activeSelf()} +
                      int{tile.current->activeSelf()};
    EXPECT_EQ(shown, 1) << "tile " << i;
    if (tile.current->activeSelf()) return Mark::Current;
    return tile.cleared->activeSelf() ? Mark::Cleared : Mark::Uncleared;
  }
  std::vector<Mark> Marks() {
    std::vector<Mark> marks;
    for (std::size_t i = 0; i < Map().mapTiles.size(); ++i) marks.push_back(MarkOf(i));
    return marks;
  }

  // Wins the current level's last wave and collects its coins, as a player would.
  void WinLastWave() {
    // The count comes from the first level's waves, so this helper fits a game that still stands
    // on level 0.
    const int waves = static_cast<int>(data.levels().levels()[0].waves.Entries.size());
    // Wave indices count from zero: with n waves the last one is n - 1, and an index of n means
    // the level is finished.
    Waves().currentWaveIndex = waves - 1;
    // An ASSERT in a helper leaves only the helper; the test that called it carries on with its
    // own checks.
    ASSERT_TRUE(Object("Play").GetComponent<platform::Button>()->Click());
    Seconds(1.5f);
    // Reports the wave as cleared by a direct call, so the outcome does not hang on how a fight
    // goes.
    Waves().WaveCleared();
    Seconds(1.5f);
    const game::LevelEndScreen& screen = *gm().LevelEndScreen->GetComponent<game::LevelEndScreen>();
    EXPECT_TRUE(screen.mapLevelNotice->activeInHierarchy()) << "the reset is announced before it happens";
    ASSERT_TRUE(screen.collectButton->Click());
  }
};

TEST_F(WorldMapTest, TheMapTabShowsATileForEveryMapLevelWithTheFirstCurrent) {
  ASSERT_EQ(Map().mapTiles.size(), data.worldMap().tiles.size());
  EXPECT_FALSE(Map().gameObject().activeSelf());
  ASSERT_TRUE(Object("Map").GetComponent<platform::Button>()->Click());
  Frames(1);
  EXPECT_EQ(menu().currentPage, Page::MapMenu);
  EXPECT_TRUE(Map().gameObject().activeSelf());
  EXPECT_EQ(Marks(), (std::vector<Mark>{Mark::Current, Mark::Uncleared, Mark::Uncleared, Mark::Uncleared,
                                        Mark::Uncleared}));
  // Tile texts count from one, so index 2 reads "3".
  EXPECT_EQ(Map().mapTiles[2]->text, "3");
  EXPECT_TRUE(Map().mapTiles[0]->wobbling());
  const platform::Vector3 camera = MapCamera().position();
  EXPECT_FLOAT_EQ(camera.x, data.worldMap().tiles[0].x);
  // The camera stands a fixed distance behind the tile along z, not straight over it.
  EXPECT_FLOAT_EQ(camera.z, data.worldMap().tiles[0].z - WorldMap::kCameraBehindTile);
}

// Through the pointer, where the map camera shows the tile once the slide
// has brought the map in: only the current map level's tile leads to battle.
TEST_F(WorldMapTest, TappingTheCurrentTileGoesToItsBattleAndAnotherTileDoesNothing) {
  ASSERT_TRUE(Object("Map").GetComponent<platform::Button>()->Click());
  Seconds(1.0f);
  const auto& camera = *Object("Map Camera").GetComponent<platform::Camera>();
  const auto tap = [&](std::size_t tile) {
    const platform::Vector3 at = camera.WorldToScreenPoint(Map().mapTiles[tile]->transform().position());
    // A tap off the screen would leave the page as it is too, and the check for tile 1 would then
    // pass without testing the tile.
    ASSERT_TRUE(camera.pixelRect().Contains({at.x, at.y})) << "tile " << tile << " is on the screen";
    platform::InputSystem& input = platform::InputSystem::Of(world);
    input.PointerDown({at.x, at.y});
    // A frame passes between press and release, so the game sees the two apart.
    Frames(1);
    input.PointerUp({at.x, at.y});
    Frames(2);
  };
  // The tile that does nothing is tapped first, because tapping the current one leaves the map
  // page.
  tap(1);
  EXPECT_EQ(menu().currentPage, Page::MapMenu) << "a map level still to come";
  tap(0);
  EXPECT_EQ(menu().currentPage, Page::Battle);
}

// Each tile carries its name on the map page, what it is to the player and,
// for one still ahead, how long it is.
TEST_F(WorldMapTest, EveryTileIsNamedWithWhereThePlayerStands) {
  ASSERT_TRUE(Object("Map").GetComponent<platform::Button>()->Click());
  Seconds(1.0f);
  // Index 1 gives one tile of each kind among the first three: tile 0 behind the player, tile 1
  // being played, tile 2 still ahead.
  Map().SetClearStates(1);
  Frames(1);
  const std::string ahead =
      "Map 3\n" + std::to_string(Waves().waves[2]->Entries.size()) + " waves";
  const std::vector<std::string> labels = {"Map 1\nCleared", "Map 2\nNow playing", ahead};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const WorldMapTile& tile = *Map().mapTiles[i];
    ASSERT_NE(tile.label, nullptr);
    EXPECT_TRUE(tile.label->gameObject().activeInHierarchy());
    EXPECT_EQ(tile.label->text(), labels[i]) << "tile " << i;
  }
}

TEST_F(WorldMapTest, TileStatesFollowTheCurrentIndexRoundTheList) {
  struct Case {
    int index;
    std::vector<Mark> marks;
  };
  const Mark C = Mark::Cleared, U = Mark::Uncleared, N = Mark::Current;
  // With five tiles the index wraps round: 5 lands on tile 0, 7 on tile 2 (7 - 5) and -1 on tile 4
  // (-1 + 5). Tiles before the landing place are cleared, those after it are not.
  const std::vector<Case> cases = {
      {0, {N, U, U, U, U}}, {2, {C, C, N, U, U}}, {4, {C, C, C, C, N}}, {5, {N, U, U, U, U}},
      {7, {C, C, N, U, U}}, {-1, {C, C, C, C, N}}};
  for (const Case& c : cases) {
    Map().SetClearStates(c.index);
    EXPECT_EQ(Marks(), c.marks) << "index " << c.index;
  }
}

TEST_F(WorldMapTest, FixIndexKeepsTheIndexWhileATileOrTheEndOfTheListMatches) {
  struct Case {
    int saved;
    int tile;
    bool reported;
  };
  // Five tiles make 0 to 4 plain matches and 5 the end of the list, which is kept as it is. Beyond
  // that, 7 and -2 go back to 0 with an error logged; they are not wrapped as SetClearStates would
  // wrap them.
  for (const Case c : {Case{0, 0, false}, Case{3, 3, false}, Case{5, 5, false}, Case{7, 0, true},
                       Case{-2, 0, true}}) {
    // The log is emptied for each case, so the count below belongs to this index alone.
    log.Clear();
    Waves().currentLevelIndex = c.saved;
    // A wave index other than zero shows that putting the level right leaves the wave alone.
    Waves().currentWaveIndex = 4;
    EXPECT_EQ(MapManager::Instance->FixIndex(), c.tile) << c.saved;
    EXPECT_EQ(Waves().currentLevelIndex, c.tile) << c.saved;
    EXPECT_EQ(Waves().currentWaveIndex, 4) << c.saved;
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "all levels cleared"), c.reported ? 1 : 0) << c.saved;
  }
}

TEST_F(WorldMapTest, ASavedIndexPastEveryTileOpensTheMapAtTheFirst) {
  Waves().currentLevelIndex = 7;
  // Opening the page is enough to put the saved index right; nothing here calls FixIndex itself.
  menu().SetPageState(Page::MapMenu);
  Frames(1);
  EXPECT_EQ(MarkOf(0), Mark::Current);
  EXPECT_EQ(Waves().currentLevelIndex, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "all levels cleared"), 1);
}

TEST_F(WorldMapTest, WinningTheLastWaveMovesTheMapOnAndStartsTheNextLevelFromScratch) {
  game::BaseManager& bases = *game::BaseManager::Instance;
  ASSERT_GE(bases.bases.size(), 2u);
  // A second base, a barricade at level 3 and a full wallet give the reset something to act on:
  // the first two must go back to their start, the money must stay.
  bases.bases[1]->UnlockBase(true);
  game::BaseBarricada& barricade = *game::BaseBarricada::Instance;
  barricade.currentLevel = 3;
  game::Player::Instance->ChangeMoney(5000.0f);
  // Read before the win, so the later check compares with what the player held then and allows for
  // coins earned on top.
  const float wallet = game::Player::Instance->money;
  WinLastWave();
  Seconds(0.6f);
  // On the map page and held there while the map walks on.
  EXPECT_EQ(menu().currentPage, Page::MapMenu);
  EXPECT_TRUE(menu().stayOnMenu);
  // Asking for the battle page during the walk has no effect: the page stays on the map while
  // stayOnMenu is set.
  menu().SetPageState(Page::Battle);
  EXPECT_EQ(menu().currentPage, Page::MapMenu);
  EXPECT_TRUE(MapManager::Instance->nextLevelManager->levelClearedNotification->activeInHierarchy());
  EXPECT_GE(game::Player::Instance->money, wallet) << "the coins come along to the next map level";
  EXPECT_FALSE(bases.bases[1]->unlocked);
  EXPECT_TRUE(bases.bases[0]->unlocked);
  EXPECT_EQ(barricade.currentLevel, 0);
  EXPECT_FALSE(Drag().canDrag);
  // Before the walk ends the finished level stays finished, in memory and in the save.
  const int waves = static_cast<int>(data.levels().levels()[0].waves.Entries.size());
  // The level index stays at 0 and the wave index at the wave count until the walk is over, which
  // is the state of a finished level.
  EXPECT_EQ(Waves().currentLevelIndex, 0);
  EXPECT_EQ(Waves().currentWaveIndex, waves);
  // A save made during the walk must hold that same finished state, not a half-made step to level
  // 1.
  Waves().Save();
  EXPECT_EQ(store.GetString("WaveManager"),
            R"({"currentWaveIndex":)" + std::to_string(waves) + R"(,"currentLevelIndex":0})");

  // The markers have moved on by now; the camera and the indices are looked at only after the
  // longer wait below.
  Seconds(0.6f);
  EXPECT_EQ(MarkOf(0), Mark::Cleared);
  EXPECT_EQ(MarkOf(1), Mark::Current);
  const float targetZ = data.worldMap().tiles[1].z - WorldMap::kCameraBehindTile;
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(MapCamera().position().x, data.worldMap().tiles[1].x);
  EXPECT_NEAR(MapCamera().position().z, targetZ, 1e-3f);
  EXPECT_EQ(Waves().currentLevelIndex, 1);
  EXPECT_EQ(Waves().currentWaveIndex, 0);
  EXPECT_FALSE(menu().stayOnMenu);
  EXPECT_EQ(menu().currentPage, Page::Battle);
  EXPECT_TRUE(Drag().canDrag);
}

TEST_F(WorldMapTest, AMapWithoutTilesIsLoggedAndTheNextLevelStillStarts) {
  // Emptied before the page opens, since opening it is what logs the error.
  Map().mapTiles.clear();
  menu().SetPageState(Page::MapMenu);
  Frames(1);
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "The world map has no tiles"), 1);
  menu().SetPageState(Page::Battle);
  // Sets the wave index to the level's wave count, the mark of a finished level, without playing
  // it.
  Waves().currentWaveIndex = static_cast<int>(data.levels().levels()[0].waves.Entries.size());
  MapManager::Instance->NextLevel();
  // One second is enough here, where the tests with tiles wait five for the walk.
  Seconds(1.0f);
  EXPECT_EQ(Waves().currentLevelIndex, 1);
  EXPECT_EQ(Waves().currentWaveIndex, 0);
  EXPECT_FALSE(menu().stayOnMenu);
  EXPECT_EQ(menu().currentPage, Page::Battle);
}

TEST_F(WorldMapTest, AfterTheLastTileTheMapStartsOverAtTheFirstTile) {
  // Level 4 stands on the last of the five tiles, so the next step runs off the end of the list.
  Waves().currentLevelIndex = 4;
  Waves().currentWaveIndex = static_cast<int>(data.levels().levels()[4].waves.Entries.size());
  MapManager::Instance->NextLevel();
  Seconds(5.0f);
  // The index goes on to 5 and is not folded back to 0; only the marker wraps to the first tile.
  EXPECT_EQ(Waves().currentLevelIndex, 5);
  EXPECT_EQ(Waves().currentWaveIndex, 0);
  menu().SetPageState(Page::MapMenu);
  Frames(1);
  EXPECT_EQ(MarkOf(0), Mark::Current);
  // 5 is exactly the end of the list, which FixIndex accepts, so opening the map logs no error.
  EXPECT_EQ(log.Count(platform::LogLevel::Error, "all levels cleared"), 0);

  // The round after: that level stands on the first tile, so the next is 1.
  Waves().currentWaveIndex = static_cast<int>(data.levels().levels()[0].waves.Entries.size());
  MapManager::Instance->NextLevel();
  Seconds(5.0f);
  EXPECT_EQ(Waves().currentLevelIndex, 1);
  EXPECT_EQ(Waves().currentWaveIndex, 0);
  EXPECT_EQ(MarkOf(1), Mark::Current);
}

}  // namespace

namespace {

// Starts with the map page open. The base constructor runs first, so the load is over before the
// page is changed.
class MapDragTest : public WorldMapTest {
 protected:
  MapDragTest() {
    menu().SetPageState(Page::MapMenu);
    Seconds(0.5f);  // the cameras' slide
  }
  platform::InputSystem& In() { return platform::InputSystem::Of(world); }
  platform::Vector2 Middle() {
    return {static_cast<float>(platform::Screen::width()) / 2.0f, static_cast<float>(platform::Screen::height()) / 2.0f};
  }
  // Drags across the map by `by` screen pixels in `steps` moves, one a frame.
  void Pull(platform::Vector2 by, int steps) {
    platform::Vector2 at = Middle();
    In().PointerDown(at);
    // The press gets a frame of its own, so the moves that follow start from a drag already under
    // way.
    Frames(1);
    for (int i = 0; i < steps; ++i) {
      // Each move covers an equal share of the way: 200 pixels in 4 steps are 50 a frame, and the
      // last step ends at the full distance.
      at = at + by * (1.0f / static_cast<float>(steps));
      In().PointerMove(at);
      Frames(1);
    }
    In().PointerUp(at);
    Frames(1);
  }
};

TEST_F(MapDragTest, DraggingMovesTheCameraAgainstThePointerAndNeverPastItsBounds) {
  const platform::Vector3 start = MapCamera().position();
  Pull({0.0f, -200.0f}, 4);  // pulling the map down shows what lies further up
  const float moved = MapCamera().position().z - start.z;
  EXPECT_GT(moved, 0.5f);
  EXPECT_FLOAT_EQ(MapCamera().position().y, start.y);

  const game::WorldMapCatalog& bounds = data.worldMap();
  // Pulls far longer than the map, first down and then up and to the right, push the camera
  // against its limits from different sides.
  for (const platform::Vector2 by : {platform::Vector2{0, -20000}, platform::Vector2{20000, 20000}}) {
    Pull(by, 3);
    // The limits are checked for 120 more frames after the release, because a glide must respect
    // them as well as the drag itself.
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      const platform::Vector3 at = MapCamera().position();
      ASSERT_GE(at.x, bounds.xLimits[0]);
      ASSERT_LE(at.x, bounds.xLimits[1]);
      ASSERT_GE(at.z, bounds.zLimits[0]);
      ASSERT_LE(at.z, bounds.zLimits[1]);
    }
  }
}

TEST_F(MapDragTest, AFlickGlidesOnAndSlowsByTheDecelerationEachFrame) {
  game::MapDragController& drag = Drag();
  Pull({0.0f, -60.0f}, 2);
  const float first = drag.dragVelocity.magnitude();
  // The speed has to be above the stop threshold, or the next frame could end the glide and there
  // would be no slowing to measure.
  ASSERT_GT(first, drag.dragStopThreshold);
  Frames(1);
  EXPECT_NEAR(drag.dragVelocity.magnitude(), first * drag.dragDeceleration, 1e-4f);
  Seconds(2.0f);
  // Compared with exactly zero: the glide comes to a full stop and does not creep on.
  EXPECT_EQ(drag.dragVelocity.magnitude(), 0.0f);
}

TEST_F(MapDragTest, ASecondFingerOrAPressOffTheMapsGroundStartsNoDrag) {
  const platform::Vector3 start = MapCamera().position();
  // The first finger is the pointer too, as on a phone; the second is down
  // already when it presses.
  In().TouchDown(1, Middle() + platform::Vector2{200.0f, 0.0f});
  In().TouchDown(0, Middle());
  Frames(1);
  // The pull would move the camera if one finger were down, as the last pull of this test shows.
  Pull({0.0f, -200.0f}, 4);
  EXPECT_EQ(MapCamera().position(), start);
  In().TouchUp(0, Middle());
  In().TouchUp(1, Middle());
  Frames(2);

  // Without the ground's collider the ray finds nothing of the map's layer.
  platform::Collider& ground = *Object("Map Ground").GetComponent<platform::Collider>();
  // Makes sure this object is on the layer the drag looks for, so that switching off its collider
  // tests the right thing.
  ASSERT_EQ(Object("Map Ground").layer, game::MapDragController::kMapLayer);
  ground.SetEnabled(false);
  Pull({0.0f, -200.0f}, 4);
  EXPECT_EQ(MapCamera().position(), start);
  // With the collider back the same pull works, which shows that its absence alone held the map
  // still.
  ground.SetEnabled(true);
  Pull({0.0f, -200.0f}, 4);
  EXPECT_GT(MapCamera().position().z, start.z + 0.5f);
}

TEST_F(MapDragTest, WhileANoticeIsShownTheMapNeitherDragsNorZooms) {
  platform::GameObject& notice = *MapManager::Instance->nextLevelManager->levelClearedNotification;
  // The notice is switched on by hand, so no level has to be won to get it on the screen.
  notice.SetActive(true);
  const platform::Vector3 start = MapCamera().position();
  const float fov = Object("Map Camera").GetComponent<platform::Camera>()->fieldOfView;
  Pull({0.0f, -200.0f}, 4);
  In().Scroll({0.0f, -5.0f});
  // Thirty frames give a zoom or glide time to show itself before the camera is compared.
  Frames(30);
  EXPECT_EQ(MapCamera().position().z, start.z);
  EXPECT_EQ(Object("Map Camera").GetComponent<platform::Camera>()->fieldOfView, fov);

  notice.SetActive(false);
  // The same scroll as before now widens the view, so it was the notice that blocked it.
  In().Scroll({0.0f, -5.0f});
  Seconds(1.0f);
  const float zoomed = Object("Map Camera").GetComponent<platform::Camera>()->fieldOfView;
  EXPECT_GT(zoomed, fov);
  EXPECT_LE(zoomed, data.worldMap().maxZoom);
}

}  // namespace
