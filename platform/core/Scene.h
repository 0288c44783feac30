#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/BehaviourHookList.h"
#include "platform/core/GameObject.h"

namespace platform {

class World;

// Owns every scene object of a world and runs their lifecycle calls.
// Objects are freed only at the end of a frame, and the behaviour list is
// compacted then too, so nothing walked during a frame moves under it.
class Scene {
 public:
  using TemplateBuilder = std::function<void(GameObject& root)>;

  explicit Scene(World& world);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  World& world() const { return *world_; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // While a build scope is open, new objects and components are assembled
  // without lifecycle calls; when the outermost scope closes, Awake and
  // OnEnable run for everything built, parents before children. Builders of
  // scenes and templates set their fields inside one, so Awake sees them.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };
  bool building() const { return buildDepth_ > 0; }

  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  // Logs an error and returns nullptr for an unknown template name.
  GameObject* Instantiate(std::string_view templateName, Vector3 position = {},
                          Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);

  // Destruction is one moment: the disable cascade runs at once (OnDisable,
  // routines stopped, delayed calls cancelled, subscriptions cut), OnDestroy
  // and the freeing of memory follow at the end of the frame. Every object of
  // the subtree goes, even one re-parented out of it before then.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Frees at once; only while the world is not ticking, so nothing a frame
  // is walking can be freed under it.
  void DestroyImmediate(GameObject& object);
  // Starts a new life for a pooled object and everything under it: handles
  // taken in the earlier life stop resolving. Pools call it on hand-out.
  void BeginNewLife(GameObject& object);
  void DontDestroyOnLoad(GameObject& object);

  GameObject* Resolve(ObjectHandle handle) const;
  GameObject* Find(std::string_view name) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const Slot& slot : slots_) {
      if (!slot.object || slot.object->IsDestroyRequested()) continue;
      if (!includeInactive && !slot.object->activeInHierarchy()) continue;
      if (T* found = slot.object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  int ObjectCount() const { return liveObjects_; }
  // Every object not destroyed, active or not, woken or not: a pool's
  // parked copies have never run Awake, so ForEachBehaviour misses them.
  template <typename Call>
  void ForEachObject(Call&& call) const {
    for (const Slot& slot : slots_) {
      if (slot.object && !slot.object->IsDestroyRequested()) call(*slot.object);
    }
  }

  // Frame loop entry points, called by World.
  void RunPendingStarts();
  // Calls `call` on every live behaviour that implements `hook`, in
  // creation order; a behaviour made during the walk waits for the next.
  template <typename Call>
  void ForEachWithHook(BehaviourHook hook, Call&& call) {
    HookListOf(hook).Walk(nextOrder_, std::forward<Call>(call));
  }
  // How many behaviours the walk of `hook` would reach now.
  std::size_t LiveCountWithHook(BehaviourHook hook) { return HookListOf(hook).liveCount(); }
  template <typename Hook>
  void ForEachBehaviour(Hook&& hook) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Behaviour* behaviour = behaviours_[i]; behaviour && behaviour->awoken_) hook(*behaviour);
    }
  }
  void RemoveDestroyed();
  // Destroys every object not marked to survive scene loads, at once.
  void UnloadSceneObjects();
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Behaviour;

  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 0;
  };
  struct QueuedComponent {
    ObjectHandle object;
    Component* component;
  };

  BehaviourHookList& HookListOf(BehaviourHook hook) {
    return hook == kFixedUpdateHook ? fixedUpdates_ : hook == kUpdateHook ? updates_ : lateUpdates_;
  }
  // Puts the behaviour into its hooks' lists, or takes it out, to match
  // whether it is live now. Called wherever that can change.
  void SyncHookLists(Behaviour& behaviour);

  void OnComponentAttached(Component& component);
  void RunAwakeAndEnable(Behaviour& behaviour);
  void RunEnable(Behaviour& behaviour);
  void RunDisable(Behaviour& behaviour);
  void QueueStart(Behaviour& behaviour);
  void FinishBuild();
  void MarkDestroyRequested(GameObject& object);
  void EndBehaviourNow(Behaviour& behaviour);
  void EndSubtreeNow(GameObject& object);
  void RetargetQueued(ObjectHandle from, ObjectHandle to);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ForgetBehaviour(Behaviour& behaviour);

  World* world_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Behaviour*> behaviours_;
  BehaviourHookList fixedUpdates_;
  BehaviourHookList updates_;
  BehaviourHookList lateUpdates_;
  std::uint64_t nextOrder_ = 0;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startScratch_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<QueuedComponent> componentDestroyQueue_;
  std::vector<ObjectHandle> built_;
  // The objects a destruction frees, its own run of them per nested one.
  std::vector<GameObject*> subtree_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  int buildDepth_ = 0;
  int liveObjects_ = 0;
  bool behavioursDirty_ = false;
};

}  // namespace platform
