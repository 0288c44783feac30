/*
 * Exercises how bases are written to the settings store and read back, how a base's list of
 * unlocked kinds is parsed, and how the check before a wave hands out pistols. The fixture tests
 * change a base directly, let the registry save or load it, then read the store, the log and the
 * analytics events. Each base has two keys there, its JSON under "Base_" plus the id and its kinds
 * under "UnlockedRobots_" plus the id. RebuildBases plays the part of a new session, since it
 * replaces the objects but keeps the store. The BaseStateTest cases need no scene.
 */
#include <string>
#include <vector>

#include "BaseFixture.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseSaveData.h"
#include "game/bases/BaseState.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"

namespace {

using bases_testing::BaseFixture;
using game::Base;
using game::BaseManager;
using game::BaseSaveData;
using game::BaseState;
using platform::LogLevel;
using RobotType = game::RobotKinds::RobotType;
using Robots = std::vector<RobotType>;

using BaseManagerTest = BaseFixture;

platform::SettingsStore& Store() { return platform::Settings::Store(); }

TEST_F(BaseManagerTest, ABaseIsSavedAsCompactJsonWithItsRobotListBesideIt) {
  base(0).UnlockBase(true);
  ASSERT_TRUE(BaseManager::HasSoldierUnlocked());
  registry->UnlockRobotForBase(base(0).baseId, RobotType::Sniper);
  registry->Save();

  // The whole text is compared, so field order and the absence of spaces are part of the format.
  // The price is the level-1 upgrade, 25 + 50 × 1.5 = 100, and 10 is the number of Pistol.
  const std::string first =
      R"({"baseId":0,"level":1,"currentAmount":1,"unlocked":true,"occupied":true,"price":100,"currentSoldierType":10})";
  EXPECT_EQ(Store().GetString("Base_0"), first);
  EXPECT_EQ(Store().GetString("UnlockedRobots_0"), "Pistol,Sniper");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Base saved: " + first));
  EXPECT_EQ(
      Store().GetString("Base_1"),
      R"({"baseId":1,"level":1,"currentAmount":0,"unlocked":false,"occupied":false,"price":150,"currentSoldierType":-1})");
  // The default "unset" tells a stored empty list from a missing key: saving writes the key even
  // for a base that owns no kinds.
  EXPECT_EQ(Store().GetString("UnlockedRobots_1", "unset"), "");
}

TEST_F(BaseManagerTest, AnUnlockedBaseWithoutASoldierSavesAPistol) {
  base(1).UnlockBase(true);
  // Unlocking alone puts no soldier on the base, so the saved kind is a fallback. A locked base
  // without a soldier is saved with -1 instead.
  const std::optional<BaseSaveData> data = BaseSaveData::FromBase(&base(1));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->currentSoldierType, RobotType::Pistol);
}

TEST_F(BaseManagerTest, SavingNoBaseLogsTheArgumentError) {
  registry->SaveBase(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Base parameter cannot be null (Parameter 'b')"));
}

struct ListCase {
  const char* text;
  Robots robots;
};

// The text is split at commas and each piece, without its outer spaces, must be an exact name or a
// known number. In "Pistol,,Foo,50" the empty piece and Foo are dropped and 50 reads as Sniper.
// "10,Pistol" names one kind twice and keeps it once, while 33 is no known number and "pistol"
// fails on its case. The order of the text is kept.
TEST(BaseStateTest, TheUnlockedListKeepsKnownKindsByNameOrNumberOnceEach) {
  const ListCase cases[] = {
      {"Pistol,,Foo,50", {RobotType::Pistol, RobotType::Sniper}},
      {"", {}},
      {"Sniper,Pistol", {RobotType::Sniper, RobotType::Pistol}},
      {"10,Pistol", {RobotType::Pistol}},
      {"33,pistol", {}},
      {" Sniper ,", {RobotType::Sniper}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BaseState::ParseRobots(c.text), c.robots);
  }
  EXPECT_EQ(BaseState::JoinRobots({RobotType::Pistol, RobotType::Sniper}), "Pistol,Sniper");
  EXPECT_EQ(BaseState::JoinRobots({}), "");
}

TEST(BaseStateTest, AKindIsUnlockedOnceAndOnlyAnUnlockedKindCanBeAssigned) {
  const game::BaseID id;
  BaseState state(&id);
  // Assigning a kind that is not yet unlocked is ignored without an error, so callers must unlock
  // first.
  state.AssignRobot(RobotType::Sniper);
  EXPECT_FALSE(state.assignedRobot);
  state.UnlockRobot(RobotType::Sniper);
  state.UnlockRobot(RobotType::Sniper);
  EXPECT_EQ(state.unlockedRobots, Robots{RobotType::Sniper});
  state.AssignRobot(RobotType::Sniper);
  EXPECT_TRUE(state.IsRobotAssigned(RobotType::Sniper));
  EXPECT_FALSE(state.IsRobotAssigned(RobotType::Pistol));
}

// A missing record still leaves Pistol in the base's list although the base itself stays locked;
// the list and the unlocked flag are separate.
TEST_F(BaseManagerTest, AFreshInstallWarnsForEveryBaseAndStillUnlocksThePistol) {
  registry->Load();
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No save data found for base: " + std::to_string(id)));
    EXPECT_FALSE(base(id).unlocked);
    EXPECT_EQ(registry->GetBaseState(base(id).baseId).unlockedRobots, Robots{RobotType::Pistol});
  }
  EXPECT_EQ(log.Count(LogLevel::Info, "unlock pistol as first soldier always on base unlock?"), 3);
}

TEST_F(BaseManagerTest, SavedBasesComeBackWithTheirLevelSoldierAndRobotList) {
  base(0).UnlockBase(true);
  base(1).UnlockBase(true);
  base(1).SetLevel(3);
  ASSERT_TRUE(BaseManager::HasSoldierUnlocked());
  registry->UnlockRobotForBase(base(1).baseId, RobotType::Sniper);
  // SpawnRobot is given a kind and no base. It works on the selected base, so the selection has to
  // be set first.
  game::Base::currentSelectedBase = &base(1);
  ASSERT_TRUE(game::RobotUpgradeManager::Instance->SpawnRobot(RobotType::Sniper));
  registry->Save();
  // Drops the events of the unlocks and the spawn above, so that the emptiness check below speaks
  // for the load alone.
  platform::AnalyticsService::ClearSent();

  RebuildBases();
  registry->Load();
  // Taken after the rebuild, because the bases from before it are destroyed and a reference to one
  // would dangle.
  Base& restored = base(1);
  EXPECT_TRUE(restored.unlocked);
  EXPECT_TRUE(restored.occupied());
  EXPECT_EQ(restored.Level(), 3);
  EXPECT_EQ(restored.currentAmount, 1);
  // Level 3 costs 25 + 50 × 3.375 = 193.75, cut to 193.
  EXPECT_EQ(restored.price, 193) << "the price of its level";
  EXPECT_EQ(TypeOn(restored), RobotType::Sniper);
  EXPECT_EQ(registry->GetBaseState(restored.baseId).unlockedRobots, (Robots{RobotType::Pistol, RobotType::Sniper}));
  EXPECT_TRUE(registry->GetBaseState(restored.baseId).IsRobotAssigned(RobotType::Sniper));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Spawning robot for base: 1 robot: Sniper"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Base loaded: " + Store().GetString("Base_1")));
  EXPECT_TRUE(platform::AnalyticsService::Sent().empty()) << "restoring is no purchase";

  EXPECT_EQ(TypeOn(base(0)), RobotType::Pistol);
  EXPECT_FALSE(base(2).unlocked);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "no current soldier"));
}

// The stored price of 7 is ignored: the base works its price out again from the corrected level,
// which gives 100. The pistol is put back from the saved kind although the record says the base is
// not occupied.
TEST_F(BaseManagerTest, ASavedLevelOfZeroRestoresAsLevelOne) {
  Store().SetString(
      "Base_2",
      R"({"baseId":2,"level":0,"currentAmount":0,"unlocked":true,"occupied":false,"price":7,"currentSoldierType":10})");
  Store().SetString("UnlockedRobots_2", "Pistol,,Foo,50");
  registry->LoadBase(base(2));
  EXPECT_EQ(base(2).Level(), 1);
  EXPECT_EQ(base(2).price, 100);
  EXPECT_EQ(TypeOn(base(2)), RobotType::Pistol);
  EXPECT_EQ(registry->GetBaseState(base(2).baseId).unlockedRobots, (Robots{RobotType::Pistol, RobotType::Sniper}));
}

TEST_F(BaseManagerTest, AnUnreadableRecordIsWarnedAboutAndTheBaseStaysFresh) {
  // Four ways to fail: no JSON at all, JSON that is no object, a level that is text, and an
  // unlocked flag that is a number instead of a boolean.
  for (const char* text : {"not json", "[1,2]", R"({"level":"three"})", R"({"unlocked":1})"}) {
    SCOPED_TRACE(text);
    // Without this, a warning left by the previous text would satisfy the check for this one.
    log.Clear();
    Store().SetString("Base_1", text);
    registry->LoadBase(base(1));
    EXPECT_FALSE(base(1).unlocked);
    EXPECT_EQ(base(1).currentSoldier, nullptr);
    EXPECT_EQ(registry->GetBaseState(base(1).baseId).unlockedRobots, Robots{RobotType::Pistol});
    bool warned = false;
    for (const auto& entry : log.Entries()) {
      // Finding the prefix at position 0 is a starts-with test; the reason that follows it is left
      // open.
      warned |= entry.level == LogLevel::Warning && entry.text.rfind("Unreadable save data for base: 1: ", 0) == 0;
    }
    EXPECT_TRUE(warned);
  }
}

TEST_F(BaseManagerTest, NothingIsLoadedOnceTheMapLevelsWavesAreAllPlayed) {
  game::EnemyLevelWaves level;
  level.Entries.resize(2);
  auto& waves = Create("WaveManager").AddComponent<game::WaveManager>();
  waves.waves = {&level};
  // The level has two waves, so index 2 is one past the last and means all are played.
  waves.currentWaveIndex = 2;
  registry->waveManager = &waves;
  // Fields left out of a record do not make it unreadable; this one loads below.
  Store().SetString("Base_1", R"({"baseId":1,"level":2,"unlocked":true})");

  game::WaveManager::OnWaveLoaded.Raise();
  EXPECT_FALSE(base(1).unlocked);
  // Base 0 has no record, so any load would have warned about it. The silence shows that loading
  // was skipped altogether, not just for base 1.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "No save data found for base: 0"));

  waves.currentWaveIndex = 1;
  game::WaveManager::OnWaveLoaded.Raise();
  EXPECT_TRUE(base(1).unlocked);
  EXPECT_EQ(base(1).Level(), 2);
}

// HasSoldierUnlocked is more than a query: it unlocks base 0 and spawns soldiers before it
// answers.
TEST_F(BaseManagerTest, WithNoBaseUnlockedAWaveStartUnlocksBaseZeroWithAPistol) {
  EXPECT_TRUE(BaseManager::HasSoldierUnlocked());
  EXPECT_TRUE(base(0).unlocked);
  EXPECT_EQ(TypeOn(base(0)), RobotType::Pistol);
  EXPECT_EQ(base(0).currentSoldier->currentBase, &base(0));
  EXPECT_FALSE(base(1).unlocked);
  EXPECT_EQ(base(1).currentSoldier, nullptr);
  EXPECT_TRUE(Sent("SoldierSpawned:Pistol:0"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "SoldierSpawned:Pistol"));
}

// Base 0 stays locked here because other bases are already unlocked, and the sniper on base 1 is
// not replaced.
TEST_F(BaseManagerTest, WithBasesUnlockedOnlyTheEmptyOnesGetAPistol) {
  base(1).UnlockBase(true);
  base(2).UnlockBase(true);
  game::Base::currentSelectedBase = &base(1);
  ASSERT_TRUE(game::RobotUpgradeManager::Instance->SpawnRobot(RobotType::Sniper));

  EXPECT_TRUE(BaseManager::HasSoldierUnlocked());
  EXPECT_FALSE(base(0).unlocked);
  EXPECT_EQ(TypeOn(base(1)), RobotType::Sniper);
  EXPECT_EQ(TypeOn(base(2)), RobotType::Pistol);
}

TEST_F(BaseManagerTest, WithoutABaseZeroNoWaveMayStart) {
  // Removes the list entry, not the object. From here on base(0) would return the base with id 1.
  registry->bases.erase(registry->bases.begin());
  EXPECT_FALSE(BaseManager::HasSoldierUnlocked());
}

TEST_F(BaseManagerTest, LockedBasesShowTheirBuySignOnlyOnTheUpgradePage) {
  base(0).UnlockBase(true);
  base(0).unlockIcon->SetActive(false);
  // The fixture wrote currentPage directly, so the test leaves the page and returns through
  // SetPageState to have the signs updated.
  menu->SetPageState(game::MainMenuManager::PageState::Battle);
  menu->SetPageState(game::MainMenuManager::PageState::UpgradeMenu);
  EXPECT_TRUE(base(1).unlockIcon->activeSelf());
  EXPECT_FALSE(base(0).unlockIcon->activeSelf());
  menu->SetPageState(game::MainMenuManager::PageState::Battle);
  EXPECT_FALSE(base(1).unlockIcon->activeSelf());
}

TEST_F(BaseManagerTest, BasesStandOnTheSpotsOfTheFieldAndThoseWithoutOneStandAside) {
  std::vector<platform::GameObject*> spots = {&Create("spot 0"), &Create("spot 1")};
  spots[0]->transform().SetPosition({-2.0f, 0.0f, -3.0f});
  spots[1]->transform().SetPosition({2.0f, 0.0f, -3.0f});
  registry->PlaceBases(spots);
  EXPECT_EQ(base(1).transform().position(), (platform::Vector3{2.0f, 0.0f, -3.0f}));
  // The soldier stands at the spot plus the catalog's soldierSpot: z is -3 + 1 = -2.
  EXPECT_EQ(base(0).soldierStartPosition->position(), (platform::Vector3{-2.0f, 0.0f, -2.0f}));
  // Three bases share two spots, so the last is switched off rather than left where it was.
  EXPECT_FALSE(base(2).gameObject().activeSelf());
}

}  // namespace
