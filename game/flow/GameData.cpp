#include "game/flow/GameData.h"

#include <optional>

#include "game/combat/UnitTemplates.h"
#include "game/presentation/PoolTemplates.h"
#include "platform/core/Scene.h"

namespace game {

bool GameData::Load(platform::Scene& scene, const std::filesystem::path& folder, std::string* error) {
  // Templates first: the catalogues check that every template they name exists.
  UnitTemplates::Register(scene, units_);
  PoolTemplates::Register(scene);
  const auto hasTemplate = [&scene](std::string_view name) { return scene.HasTemplate(name); };

  std::optional<UnitCatalog> units = UnitCatalog::Load(folder / "units.json", hasTemplate, error);
  if (!units) return false;
  units_ = std::move(*units);

  std::optional<PoolCatalog> pools = PoolCatalog::Load(folder / "pools.json", hasTemplate, error);
  if (!pools) return false;
  pools_ = std::move(*pools);

  stats_ = StatsContainer::FromCatalog(units_);
  std::optional<LevelCatalog> levels = LevelCatalog::Load(folder / "levels", &stats_, error);
  if (!levels) return false;
  levels_ = std::move(*levels);
  return true;
}

}  // namespace game
