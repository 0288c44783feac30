#pragma once

#include <filesystem>
#include <string>

#include "game/combat/RobotTypes.h"

namespace platform {
class Scene;
}  // namespace platform

namespace game {

class UnitCatalog;

// The object templates of every unit kind, as an editor would author them:
// "Zombie_<kind>" for the nine zombie kinds and "Robot_<kind>" for the six
// player kinds (the names data/units.json refers to). A zombie is a Robot
// with a navigation agent, a trigger collider on the Units layer, a health
// bar and an animated model whose attack clip calls "Attack" on its beat;
// shields and the like are breakable child parts, and those and a brute's
// armour plates fall off when it dies (DieHelper). Player robots carry the
// same body with a gun and are Soldiers: their shooting clip calls "Shoot"
// on its beat, the collider takes the player's taps, and they bring their
// shots label, drag marker and (hidden) attack range.
class UnitTemplates {
 public:
  using RobotType = RobotKinds::RobotType;
  using ZombieType = RobotKinds::ZombieType;

  // Where the attack clip raises its "Attack" (zombie) or "Shoot" (soldier)
  // event, as a share of the clip.
  static constexpr float kAttackBeat = 0.5f;

  // Stats are looked up in `catalog` each time a template is copied, not
  // now, so the catalog may be loaded after registration (its loader checks
  // the template names against the scene). It must outlive the scene's
  // templates. Adds the animator and navigation systems to the scene's world
  // if it lacks them, as units must not add them in the middle of a frame.
  static void Register(platform::Scene& scene, const UnitCatalog& catalog);

  // Start-up in one call: registers the templates on `scene` reading
  // `catalog`, then loads `file` into `catalog`, checking its template names
  // against the scene. False, with `catalog` unchanged and the problem in
  // `error`, for a file that does not load.
  static bool RegisterAndLoad(platform::Scene& scene, const std::filesystem::path& file, UnitCatalog& catalog,
                              std::string* error);

  static std::string TemplateName(RobotType type);
  static std::string TemplateName(ZombieType type);
};

}  // namespace game
