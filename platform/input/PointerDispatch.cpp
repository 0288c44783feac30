/*
 * Carries one pointer press from start to end, on an interface widget or a world object. Press
 * searches the interface first and casts a ray into the world only when nothing there catches the
 * point, so it fills at most one of the two handles. Drag, Release and Cancel act on the stored
 * handle, not on whatever now lies under the pointer. The handle is resolved again at each use,
 * and an object that is inactive or marked for destruction counts as no holder.
 */
#include "platform/input/PointerDispatch.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

template <typename T>
T* Enabled(const GameObject& object) {
  T* component = object.GetComponent<T>();
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

// A disabled widget does not count. If its object still has an enabled raycast image, that image
// catches the press, which then goes to an enabled widget further up or is swallowed.
bool HasWidget(const GameObject& object) {
  return Enabled<Button>(object) || Enabled<Toggle>(object) || Enabled<Slider>(object);
}

bool CatchesPresses(const GameObject& object) {
  const Image* image = Enabled<Image>(object);
  return (image && image->raycastTarget) || HasWidget(object);
}

// Accepts null, so the result of Scene::Resolve can be passed straight in.
bool Reachable(const GameObject* object) {
  return object && object->activeInHierarchy() && !object->IsDestroyRequested();
}

}  // namespace

void PointerDispatch::Press(Scene& scene, Vector2 screenPoint) {
  pressed_ = {};
  worldPressed_ = {};
  lastPoint_ = screenPoint;
  GameObject* target = InterfaceTargetAt(scene, screenPoint);
  if (!target) {
    PressWorld(scene, screenPoint);
    return;
  }
  GameObject* handler = HandlerOf(*target);
  // The press is swallowed with both handles empty, so the drags and the release that follow reach
  // nobody.
  if (!handler) return;
  pressed_ = handler->handle();
  if (Button* button = Enabled<Button>(*handler)) button->SetPressed(true);
  // Does nothing without an enabled slider; with one, the value jumps to the pressed point before
  // any drag.
  Slide(*handler, screenPoint);
}

void PointerDispatch::Drag(Scene& scene, Vector2 screenPoint) {
  lastPoint_ = screenPoint;
  if (GameObject* held = worldPressed(scene)) {
    Notify(*held, [screenPoint](Behaviour& behaviour) { behaviour.OnPointerDrag(screenPoint); });
    return;
  }
  // Makes the loss final: an object found inactive by one move does not get the press back if it
  // is activated again before the release.
  worldPressed_ = {};
  GameObject* handler = pressed(scene);
  if (!handler) return;
  // Tested anew on each move, so the button comes up when the pointer leaves it and goes down
  // again when it returns. Handlers are compared, not targets, so a child image of the button
  // still counts as the button.
  if (Button* button = Enabled<Button>(*handler)) button->SetPressed(HandlerAt(scene, screenPoint) == handler);
  Slide(*handler, screenPoint);
}

void PointerDispatch::Release(Scene& scene, Vector2 screenPoint) {
  ReleaseWorld(scene, screenPoint);
  GameObject* handler = pressed(scene);
  // Cleared before the widget is told, so code run by Click already sees no press in progress.
  pressed_ = {};
  if (!handler) return;
  Slide(*handler, screenPoint);
  const bool endsOnIt = HandlerAt(scene, screenPoint) == handler;
  if (Button* button = Enabled<Button>(*handler)) {
    button->SetPressed(false);
    if (endsOnIt) button->Click();
  }
  if (Toggle* toggle = Enabled<Toggle>(*handler); toggle && endsOnIt) toggle->Click();
}

void PointerDispatch::Cancel(Scene& scene) {
  ReleaseWorld(scene, lastPoint_);
  GameObject* handler = pressed(scene);
  pressed_ = {};
  if (!handler) return;
  // Looked up without the enabled check, so a button disabled while it was held still loses its
  // pressed state.
  if (Button* button = handler->GetComponent<Button>()) button->SetPressed(false);
}

GameObject* PointerDispatch::pressed(const Scene& scene) const {
  if (pressed_.IsNull()) return nullptr;
  GameObject* object = scene.Resolve(pressed_);
  return Reachable(object) ? object : nullptr;
}

GameObject* PointerDispatch::worldPressed(const Scene& scene) const {
  if (worldPressed_.IsNull()) return nullptr;
  GameObject* object = scene.Resolve(worldPressed_);
  return Reachable(object) ? object : nullptr;
}

GameObject* PointerDispatch::InterfaceTargetAt(Scene& scene, Vector2 screenPoint) {
  // Asked on every press and move of a drag, so the lists keep their room.
  // Nothing below calls back into the dispatch, so one pair serves all.
  static std::vector<GameObject*> objects;
  static std::vector<Canvas*> canvases;
  CanvasOrder::Objects(scene, objects, canvases);
  // The list runs from bottom to top, so walking it backwards meets the topmost object first and
  // the first hit wins.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    GameObject& object = **it;
    if (!CatchesPresses(object)) continue;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && rect->ContainsScreenPoint(screenPoint)) return &object;
  }
  return nullptr;
}

// The climb starts at the object itself, so an icon inside a button hands its press to that
// button.
GameObject* PointerDispatch::HandlerOf(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if (HasWidget(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

GameObject* PointerDispatch::HandlerAt(Scene& scene, Vector2 screenPoint) {
  GameObject* target = InterfaceTargetAt(scene, screenPoint);
  return target ? HandlerOf(*target) : nullptr;
}

void PointerDispatch::Slide(GameObject& handler, Vector2 screenPoint) {
  Slider* slider = Enabled<Slider>(handler);
  const RectTransform* rect = handler.GetComponent<RectTransform>();
  if (!slider || !rect) return;
  const std::optional<Vector2> local = rect->ScreenToLocalPoint(screenPoint);
  const Rect area = rect->rect();
  if (!local || area.width <= 0.0f) return;
  // With xMin = -50 and width = 200, a local x of 30 gives 80 / 200 = 0.4. A pointer dragged past
  // an end gives a value below 0 or above 1, passed on as it is; x = -70 gives -0.1.
  slider->SetNormalizedValue((local->x - area.xMin()) / area.width);
}

GameObject* PointerDispatch::WorldTargetAt(Scene& scene, Vector2 screenPoint) {
  // The view the player sees at the point: the field, or the map slid over it.
  Camera* camera = Camera::AtScreenPoint(screenPoint);
  PhysicsSystem* physics = scene.world().GetSystem<PhysicsSystem>();
  if (!camera || !physics) return nullptr;
  RaycastHit hit;
  const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  // The ray ends at the camera's far plane, so a collider beyond it cannot be tapped.
  if (!physics->Raycast(ray, camera->farClipPlane, Physics::DefaultRaycastLayers, hit)) return nullptr;
  return hit.gameObject;
}

template <typename Hook>
void PointerDispatch::Notify(GameObject& object, Hook hook) {
  // Collected first: a hook may add or remove components. On the stack, as
  // every move of a drag notifies; an object with more behaviours than that
  // (none in the game) spills into a list.
  constexpr std::size_t kOnStack = 32;
  std::array<Behaviour*, kOnStack> onStack{};
  std::vector<Behaviour*> spilled;
  std::size_t count = 0;
  for (const auto& component : object.components()) {
    auto* behaviour = ComponentCast<Behaviour>(component.get());
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    // Runs once, at the 33rd listener: the 32 collected so far move to the list, which alone grows
    // from then on and is the one walked below.
    if (count == kOnStack && spilled.empty()) spilled.assign(onStack.begin(), onStack.end());
    if (count < kOnStack) {
      onStack[count] = behaviour;
    } else {
      spilled.push_back(behaviour);
    }
    ++count;
  }
  const std::span<Behaviour* const> listeners =
      spilled.empty() ? std::span<Behaviour* const>(onStack.data(), count) : std::span<Behaviour* const>(spilled);
  for (Behaviour* behaviour : listeners) {
    // Asked before each hook, since the previous one may have destroyed or deactivated the object;
    // the remaining listeners are then skipped. The pointers are raw, so a behaviour destroyed by
    // a hook has to stay allocated until this loop ends.
    if (!Reachable(&object)) return;
    if (!behaviour->IsDestroyRequested() && behaviour->isActiveAndEnabled()) hook(*behaviour);
  }
}

void PointerDispatch::PressWorld(Scene& scene, Vector2 screenPoint) {
  GameObject* target = WorldTargetAt(scene, screenPoint);
  if (!target) return;
  const ObjectHandle handle = target->handle();
  Notify(*target, [](Behaviour& behaviour) { behaviour.OnTap(); });
  // A tap hook may have destroyed or deactivated the object.
  if (!Reachable(scene.Resolve(handle))) return;
  // Set between the two rounds of hooks: OnPointerPress already finds the object as holder, while
  // a tap that removes the object leaves no holder.
  worldPressed_ = handle;
  Notify(*target, [screenPoint](Behaviour& behaviour) { behaviour.OnPointerPress(screenPoint); });
}

void PointerDispatch::ReleaseWorld(Scene& scene, Vector2 screenPoint) {
  GameObject* held = worldPressed(scene);
  // Emptied before the hooks run, and also when the holder is gone, so no later move can reach it.
  worldPressed_ = {};
  if (held) Notify(*held, [screenPoint](Behaviour& behaviour) { behaviour.OnPointerRelease(screenPoint); });
}

}  // namespace platform
