/*
 * Puts two components on new objects of the scene; if built again, the second CorvAnalytics
 * destroys itself in its Awake.
 */
#include "game/services/AnalyticsSetup.h"

#include "game/services/CorvAnalytics.h"
#include "game/services/RatingOption.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

void AnalyticsSetup::Build(platform::Scene& scene) {
  scene.CreateObject("CorvAnalytics").AddComponent<CorvAnalytics>();
  scene.CreateObject("RatingOption").AddComponent<RatingOption>();
}

}  // namespace game
