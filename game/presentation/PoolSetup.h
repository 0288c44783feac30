#pragma once

namespace platform {
class Scene;
}  // namespace platform

namespace game {

class PoolCatalog;

// Puts the three pool behaviours into a scene, each on an object of its own
// name, with the catalog's lists set before they wake up. The templates the
// catalog names must be registered first (PoolTemplates::Register).
class PoolSetup {
 public:
  static void Build(platform::Scene& scene, const PoolCatalog& catalog);
};

}  // namespace game
