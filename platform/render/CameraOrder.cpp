/*
 * Sorts a scene's drawable cameras into two draw lists, filtering first so that only cameras that
 * will draw are compared.
 */
#include "platform/render/CameraOrder.h"

#include "platform/core/InsertionSort.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace platform {

void CameraOrder::Collect(Scene& scene, std::vector<Camera*>& underInterface, std::vector<Camera*>& overInterface) {
  underInterface.clear();
  overInterface.clear();
  scene.ForEachBehaviour([&](Behaviour& behaviour) {
    auto* camera = dynamic_cast<Camera*>(&behaviour);
    if (!camera || camera->IsDestroyRequested() || !camera->isActiveAndEnabled()) return;
    (camera->overInterface ? overInterface : underInterface).push_back(camera);
  });
  const auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
  // The strict comparison treats equal depths as ties, and insertion sort leaves ties in the order
  // the scene visited them.
  InsertionSort(underInterface.begin(), underInterface.end(), byDepth);
  InsertionSort(overInterface.begin(), overInterface.end(), byDepth);
}

}  // namespace platform
