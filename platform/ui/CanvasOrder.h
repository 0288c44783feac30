#pragma once

#include <vector>

namespace platform {

class Canvas;
class GameObject;
class Scene;

// The order the interface is drawn in; presses see it back to front.
// Canvases go by rising sortingOrder, creation order among equals; inside
// a canvas its objects go depth first, a parent before its children and
// siblings in order. A canvas below another canvas draws in its parent's
// place, so only canvases with no canvas above them are sorted.
class CanvasOrder {
 public:
  // The active, enabled root canvases of the scene, in drawing order.
  static void RootCanvases(Scene& scene, std::vector<Canvas*>& out);
  // Every active object of the scene's interface in drawing order; `out`
  // is cleared first.
  static void Objects(Scene& scene, std::vector<GameObject*>& out);
  // The same with the caller's list for the root canvases, which keeps its
  // room from one frame to the next.
  static void Objects(Scene& scene, std::vector<GameObject*>& out, std::vector<Canvas*>& canvases);

 private:
  static void AddTree(GameObject& object, std::vector<GameObject*>& out);
};

}  // namespace platform
