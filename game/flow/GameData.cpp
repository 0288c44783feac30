/*
 * Turns a data folder into the catalogues the game runs on. FolderFor picks the folder, and Load
 * first checks that the required files are there, then fills the members in dependency order,
 * since later steps use what earlier ones stored. Each optional result is moved into its member
 * only once it has loaded. A failure part way returns false but leaves the members filled before
 * it in their new state.
 */
#include "game/flow/GameData.h"

#include <optional>
#include <system_error>
#include <string>

#include "game/combat/BulletTemplates.h"
#include "game/flow/UnitTemplates.h"
#include "game/presentation/PoolTemplates.h"
#include "platform/core/Scene.h"
#include "platform/store/InstallLayout.h"

namespace game {

namespace {

// A folder given on the command line may be anything; name what it lacks
// before any catalogue reports a file it cannot read.
bool HoldsEveryFile(const std::filesystem::path& folder, std::string* error) {
  // With an error_code these queries return false instead of throwing, so a path that cannot be
  // examined is reported like a missing one.
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    // A null `error` drops the message only; the result is the same.
    if (error) *error = folder.string() + ": no such data folder";
    return false;
  }
  for (const char* file : {"units.json", "pools.json", "bases.json"}) {
    if (!std::filesystem::is_regular_file(folder / file, ignored)) {
      if (error) {
        *error = folder.string() + ": the data folder has no " + file +
                 " (it needs units.json, pools.json, bases.json and levels/)";
      }
      return false;
    }
  }
  if (!std::filesystem::is_directory(folder / "levels", ignored)) {
    if (error) {
      *error = folder.string() +
               ": the data folder has no levels/ folder (it needs units.json, pools.json, bases.json and levels/)";
    }
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path GameData::FolderFor(const std::filesystem::path& executable) {
  const platform::InstallLayout layout(executable);
  std::error_code ignored;
  // The first directory found wins on existence alone; its contents are not looked at until Load.
  for (const std::filesystem::path& candidate : {layout.Beside("data"), layout.Installed("data")}) {
    if (std::filesystem::is_directory(candidate, ignored)) return candidate;
  }
  return DefaultFolder();
}

bool GameData::Load(platform::Scene& scene, const std::filesystem::path& folder, std::string* error) {
  if (!HoldsEveryFile(folder, error)) return false;
  // Templates before each catalogue: they check that every template they
  // name exists.
  if (!UnitTemplates::RegisterAndLoad(scene, folder / "units.json", units_, error)) return false;
  PoolTemplates::Register(scene);
  BulletTemplates::Register(scene);
  // Answers from the scene as it is when called, so the registrations above have to come first.
  const auto hasTemplate = [&scene](std::string_view name) { return scene.HasTemplate(name); };

  std::optional<PoolCatalog> pools = PoolCatalog::Load(folder / "pools.json", hasTemplate, error);
  if (!pools) return false;
  pools_ = std::move(*pools);

  // Built from units_ and then handed to the level loader by address, so it sits between the two.
  stats_ = StatsContainer::FromCatalog(units_);
  std::optional<LevelCatalog> levels = LevelCatalog::Load(folder / "levels", &stats_, error);
  if (!levels) return false;
  levels_ = std::move(*levels);

  std::optional<BaseCatalog> bases = BaseCatalog::Load(folder / "bases.json", error);
  if (!bases) return false;
  // Every base spot of every level needs a base to stand there.
  for (const MapLevel& level : levels_.levels()) {
    // Spare bases are fine: 4 spots pass with 4 or 6 prices and fail with 3.
    if (level.layout.basePositions.size() > bases->basePrices.size()) {
      if (error) {
        *error = (folder / "bases.json").string() + ": field \"bases\" lists " +
                 std::to_string(bases->basePrices.size()) + " bases but " + level.file + " places " +
                 std::to_string(level.layout.basePositions.size());
      }
      return false;
    }
  }
  bases_ = std::move(*bases);
  // The && skips the tutorial when the world map fails, so `error` keeps the first message.
  return LoadWorldMap(folder, error) && LoadTutorial(folder, error);
}

bool GameData::LoadWorldMap(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path file = folder / "worldmap.json";
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    // Counts levels_, so it must run after the levels are stored; earlier the count would be 0.
    worldMap_ = WorldMapCatalog::Default(levels_.levels().size());
    return true;
  }
  std::optional<WorldMapCatalog> map = WorldMapCatalog::Load(file, error);
  if (!map) return false;
  worldMap_ = std::move(*map);
  return true;
}

bool GameData::LoadTutorial(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path file = folder / "tutorial.json";
  std::error_code ignored;
  // Only an absent file gets the default; one that exists but does not load fails Load.
  if (!std::filesystem::exists(file, ignored)) {
    tutorial_ = TutorialCatalog::Default();
    return true;
  }
  std::optional<TutorialCatalog> tutorial = TutorialCatalog::Load(file, error);
  if (!tutorial) return false;
  tutorial_ = std::move(*tutorial);
  return true;
}

}  // namespace game
