/*
 * Gathers the scene's interface objects into one list in drawing order. RootCanvases picks and
 * sorts the top canvases, then Objects walks the tree of each through AddTree. The lists are
 * cleared before filling, so a caller can pass the same vectors again.
 */
#include "platform/ui/CanvasOrder.h"


#include "platform/core/GameObject.h"
#include "platform/core/InsertionSort.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace platform {

void CanvasOrder::RootCanvases(Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  scene.ForEachBehaviour([&out](Behaviour& behaviour) {
    auto* canvas = ComponentCast<Canvas>(&behaviour);
    if (!canvas || canvas->IsDestroyRequested() || !canvas->isActiveAndEnabled()) return;
    const Transform* parent = canvas->transform().parent();
    // AddTree reaches a nested canvas from its root, so listing it here would add its objects
    // twice. The search starts at the parent because it counts the object it starts on.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) return;
    out.push_back(canvas);
  });
  InsertionSort(out.begin(), out.end(),
                [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void CanvasOrder::Objects(Scene& scene, std::vector<GameObject*>& out) {
  std::vector<Canvas*> canvases;
  Objects(scene, out, canvases);
}

void CanvasOrder::Objects(Scene& scene, std::vector<GameObject*>& out, std::vector<Canvas*>& canvases) {
  out.clear();
  RootCanvases(scene, canvases);
  for (Canvas* canvas : canvases) AddTree(canvas->gameObject(), out);
}

void CanvasOrder::AddTree(GameObject& object, std::vector<GameObject*>& out) {
  // Leaving here drops the whole branch, so active children of an inactive object are left out
  // too.
  if (!object.activeSelf() || object.IsDestroyRequested()) return;
  out.push_back(&object);
  for (const Transform* child : object.transform().children()) AddTree(child->gameObject(), out);
}

}  // namespace platform
