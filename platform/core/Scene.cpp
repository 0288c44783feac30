/*
 * Keeps objects in slots stamped with a generation and takes behaviours from Awake to OnDestroy.
 * An attached behaviour wakes at once on an active object, or when the outermost build scope
 * closes; enabling it queues its Start, and once started it joins the hook lists the frame loop
 * walks. Destroy marks a subtree and runs its disable cascade immediately, while RemoveDestroyed
 * later calls OnDestroy and frees the memory. Behaviour callbacks may call back into the scene, so
 * state flags are set before the callbacks they guard and growing lists are walked by index.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

Scene::Scene(World& world) : world_(&world) {
  slots_.reserve(1024);
  behaviours_.reserve(4096);
  pendingStarts_.reserve(256);
  startScratch_.reserve(256);
  destroyQueue_.reserve(256);
}

// The world's routine scheduler must still exist at this point: the teardown stops routines,
// cancels delayed calls and notifies the world of each object.
Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    // DestroyNow raised the generation when it freed this slot, so old handles cannot reach the
    // new object. If slot 5 was freed at generation 0, the new handle is {5, 1} and {5, 0}
    // resolves to null.
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name), ObjectHandle{index, slot.generation});
  GameObject& object = *slot.object;
  ++liveObjects_;
  if (parent) object.transform().SetParent(parent, false);
  if (building()) built_.push_back(object.handle());
  return object;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  // The depth is already zero when FinishBuild runs, so a component that an Awake attaches outside
  // a new scope wakes at once instead of joining the list.
  if (--scene_.buildDepth_ == 0) scene_.FinishBuild();
}

// An Awake that instantiates a template re-enters this method when its scope closes. The nested
// pass walks the whole list and clears it, which also ends the outer loop; the awoken_ and
// enableCalled_ flags prevent repeated calls.
void Scene::FinishBuild() {
  for (std::size_t i = 0; i < built_.size(); ++i) {
    GameObject* object = Resolve(built_[i]);
    if (!object || object->IsDestroyRequested()) continue;
    auto& components = object->components_;
    // Activity is tested again for each component because an Awake can deactivate the object; this
    // pass then leaves the remaining behaviours unwoken.
    for (std::size_t c = 0; c < components.size() && object->activeInHierarchy(); ++c) {
      if (auto* behaviour = ComponentCast<Behaviour>(components[c].get())) RunAwakeAndEnable(*behaviour);
    }
  }
  built_.clear();
}

void Scene::OnComponentAttached(Component& component) {
  auto* behaviour = ComponentCast<Behaviour>(&component);
  if (!behaviour) return;
  // The order number is unique and rising. It is the behaviour's key in the hook lists, and
  // nextOrder_ bounds each walk so that newcomers wait for the next one.
  behaviour->order_ = nextOrder_++;
  behaviour->sceneIndex_ = behaviours_.size();
  behaviours_.push_back(behaviour);
  GameObject& object = component.gameObject();
  if (building()) {
    // This also covers a component added to an object older than the scope. An object may be
    // listed several times, which the flags in RunAwakeAndEnable make harmless.
    built_.push_back(object.handle());
  } else if (object.activeInHierarchy() && !object.IsDestroyRequested()) {
    RunAwakeAndEnable(*behaviour);
  }
}

void Scene::RunAwakeAndEnable(Behaviour& behaviour) {
  if (behaviour.IsDestroyRequested()) return;
  if (!behaviour.awoken_) {
    behaviour.awoken_ = true;
    behaviour.Awake();
  }
  // A disabled behaviour still gets its Awake. The conditions are read after that call because
  // Awake may itself disable, deactivate or destroy.
  if (behaviour.enabled_ && !behaviour.enableCalled_ && !behaviour.IsDestroyRequested() &&
      behaviour.gameObject().activeInHierarchy()) {
    RunEnable(behaviour);
  }
}

void Scene::RunEnable(Behaviour& behaviour) {
  if (behaviour.enableCalled_) return;
  behaviour.enableCalled_ = true;
  // Released subscriptions of an earlier enable are left to the events.
  std::vector<Subscription>& subscriptions = behaviour.whileEnabled_;
  // Only the first released_ entries belong to the earlier enable. If three were released and a
  // fourth was added while disabled, three are forgotten and erased and the fourth stays.
  for (std::size_t i = 0; i < behaviour.released_; ++i) subscriptions[i].Forget();
  subscriptions.erase(subscriptions.begin(), subscriptions.begin() + static_cast<std::ptrdiff_t>(behaviour.released_));
  behaviour.released_ = 0;
  behaviour.OnEnable();
  // On a first enable the behaviour is queued and stays out of the hook lists until its Start is
  // due. On a later enable QueueStart does nothing and the sync puts it straight back.
  QueueStart(behaviour);
  SyncHookLists(behaviour);
}

void Scene::RunDisable(Behaviour& behaviour) {
  if (!behaviour.enableCalled_) return;
  behaviour.enableCalled_ = false;
  // Leaving the hook lists comes before OnDisable, and releasing comes after it, so subscriptions
  // added to whileEnabled_ by OnDisable are released too.
  SyncHookLists(behaviour);
  behaviour.OnDisable();
  for (Subscription& subscription : behaviour.whileEnabled_) subscription.Release();
  behaviour.released_ = behaviour.whileEnabled_.size();
}

// May run more than once for a behaviour, at Destroy and again around OnDestroy. RunDisable
// returns early when no enable is outstanding, so OnDisable is not repeated. Subscriptions are cut
// before OnDisable runs.
void Scene::EndBehaviourNow(Behaviour& behaviour) {
  for (Subscription& subscription : behaviour.whileEnabled_) subscription.Cut();
  for (Subscription& subscription : behaviour.untilDestroyed_) subscription.Cut();
  RunDisable(behaviour);
  world_->routines().StopAll(&behaviour);
  world_->routines().CancelInvokes(&behaviour);
}

void Scene::QueueStart(Behaviour& behaviour) {
  if (behaviour.started_ || behaviour.startQueued_) return;
  behaviour.startQueued_ = true;
  pendingStarts_.push_back(&behaviour);
}

void Scene::RunPendingStarts() {
  // Start may create objects whose own Start is then due; run until settled.
  while (!pendingStarts_.empty()) {
    // Swapping gives this batch a list of its own, so a Start that queues more behaviours cannot
    // move the one being walked. Both buffers keep their capacity.
    startScratch_.swap(pendingStarts_);
    pendingStarts_.clear();
    for (std::size_t i = 0; i < startScratch_.size(); ++i) {
      Behaviour* behaviour = startScratch_[i];
      if (!behaviour) continue;
      // Cleared before the checks, so a behaviour skipped here for being inactive can be queued
      // again by its next enable.
      behaviour->startQueued_ = false;
      if (behaviour->started_ || behaviour->IsDestroyRequested() || !behaviour->isActiveAndEnabled()) continue;
      // Set and synced before the call, so Start runs at most once, and a disable during Start
      // finds the behaviour listed and can remove it.
      behaviour->started_ = true;
      SyncHookLists(*behaviour);
      behaviour->Start();
    }
    startScratch_.clear();
  }
}

void Scene::SyncHookLists(Behaviour& behaviour) {
  const bool live = behaviour.started_ && behaviour.enabled_ && behaviour.enableCalled_ &&
                    !behaviour.IsDestroyRequested();
  // Calling this without a change costs nothing, and listed_ guarantees that each Add is matched
  // by one Remove with the same order number.
  if (live == behaviour.listed_) return;
  behaviour.listed_ = live;
  for (const BehaviourHook hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) {
    if (!(behaviour.hooks_ & hook)) continue;
    if (live) {
      HookListOf(hook).Add(behaviour, behaviour.order_);
    } else {
      HookListOf(hook).Remove(behaviour.order_);
    }
  }
}

void Scene::RegisterTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool Scene::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Scene::Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  const auto found = templates_.find(templateName);
  if (found == templates_.end()) {
    Log::Error("No object template named {0}", templateName);
    return nullptr;
  }
  // The scope covers the builder and the placement, so Awake sees the final world pose. Awake has
  // run by the time the caller gets the pointer, unless an outer scope is still open.
  BuildScope scope(*this);
  GameObject& root = CreateObject(std::string(templateName), parent);
  found->second(root);
  root.transform().SetPositionAndRotation(position, rotation);
  return &root;
}

// The whole subtree is marked before any OnDisable runs, so a handler that destroys another member
// of it returns early. Each object queues its own handle.
void Scene::MarkDestroyRequested(GameObject& object) {
  object.destroyRequested_ = true;
  for (auto& component : object.components_) {
    component->destroyRequested_ = true;
    if (auto* behaviour = ComponentCast<Behaviour>(component.get())) SyncHookLists(*behaviour);
  }
  destroyQueue_.push_back(object.handle());
  for (Transform* child : object.transform().children()) MarkDestroyRequested(child->gameObject());
}

// By index and re-checked: OnDisable may add components or re-parent children.
void Scene::EndSubtreeNow(GameObject& object) {
  auto& components = object.components_;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (auto* behaviour = ComponentCast<Behaviour>(components[i].get())) EndBehaviourNow(*behaviour);
  }
  const auto& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) EndSubtreeNow(children[i]->gameObject());
}

void Scene::Destroy(GameObject& object) {
  if (object.IsDestroyRequested()) return;
  MarkDestroyRequested(object);
  EndSubtreeNow(object);
}

void Scene::Destroy(Component& component) {
  if (component.IsDestroyRequested()) return;
  component.destroyRequested_ = true;
  // The owner's handle is stored beside the pointer so that RemoveDestroyed can find out whether
  // the owner is still there before it uses the component.
  componentDestroyQueue_.push_back({component.gameObject().handle(), &component});
  if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
    SyncHookLists(*behaviour);
    EndBehaviourNow(*behaviour);
  }
}

void Scene::DestroyImmediate(GameObject& object) {
  LH_CHECK(!world_->ticking());
  DestroyNow(object);
}

// The slot and the object's handle must change together, since Resolve compares them. With {7, 2}
// becoming {7, 3}, older handles resolve to null while the object and its components stay in
// place.
void Scene::BeginNewLife(GameObject& object) {
  Slot& slot = slots_[object.handle().index];
  const ObjectHandle previous = object.handle();
  ++slot.generation;
  object.handle_.generation = slot.generation;
  // Without this, a destruction already queued under the old handle would no longer resolve and
  // the object would not be freed.
  RetargetQueued(previous, object.handle());
  for (Transform* child : object.transform().children()) BeginNewLife(child->gameObject());
}

// Work queued for an object follows it into its new life.
void Scene::RetargetQueued(ObjectHandle from, ObjectHandle to) {
  for (ObjectHandle& queued : destroyQueue_) {
    if (queued == from) queued = to;
  }
  for (ObjectHandle& built : built_) {
    if (built == from) built = to;
  }
  for (QueuedComponent& queued : componentDestroyQueue_) {
    if (queued.object == from) queued.object = to;
  }
}

// The mark goes on the root because UnloadSceneObjects tests only objects without a parent.
void Scene::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().persistent_ = true; }

GameObject* Scene::Resolve(ObjectHandle handle) const {
  if (handle.IsNull() || handle.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[handle.index];
  // An object whose destruction is merely requested still resolves until it is freed, so callers
  // that care must check IsDestroyRequested.
  return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const Slot& slot : slots_) {
    if (slot.object && !slot.object->IsDestroyRequested() && slot.object->activeInHierarchy() &&
        slot.object->name() == name) {
      return slot.object.get();
    }
  }
  return nullptr;
}

namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

void Scene::DestroyNow(GameObject& object) {
  // Objects that went through Destroy have had their disable cascade; immediate destruction and
  // scene teardown get it here.
  if (!object.IsDestroyRequested()) {
    MarkDestroyRequested(object);
    EndSubtreeNow(object);
  }

  // One list for every destruction, grown once: a fresh one per object
  // made a whole scene's teardown a series of ever larger allocations. A
  // destruction from inside OnDestroy lists its own objects after these and
  // takes them off again.
  const std::size_t first = subtree_.size();
  // Each call owns the entries from first to end. If an outer call holds 0 to 4, a nested one
  // starts at 5 and shrinks the list back to 5. Members are read by index because nested growth
  // may reallocate the list.
  CollectSubtree(object, subtree_);
  const std::size_t end = subtree_.size();
  for (std::size_t i = first; i < end; ++i) {
    GameObject* member = subtree_[i];
    for (auto& component : member->components_) {
      if (auto* behaviour = ComponentCast<Behaviour>(component.get())) {
        if (behaviour->awoken_) behaviour->OnDestroy();
        // OnDestroy may have subscribed or scheduled; that ends here too.
        EndBehaviourNow(*behaviour);
        ForgetBehaviour(*behaviour);
      }
    }
    world_->NotifyObjectDestroyed(*member);
  }

  object.transform().DetachFromParent();
  // Children first, so a parent's transform outlives its children's.
  for (std::size_t i = end; i-- > first;) {
    GameObject* member = subtree_[i];
    member->transform().children_.clear();
    member->transform().parent_ = nullptr;
    Slot& slot = slots_[member->handle().index];
    // Raised before the object is released, so no handle resolves to it while its destructor runs.
    ++slot.generation;
    freeSlots_.push_back(member->handle().index);
    --liveObjects_;
    slot.object.reset();
  }
  subtree_.resize(first);
}

void Scene::DestroyComponentNow(Component& component) {
  GameObject& object = component.gameObject();
  if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
    EndBehaviourNow(*behaviour);
    if (behaviour->awoken_) behaviour->OnDestroy();
    EndBehaviourNow(*behaviour);
    ForgetBehaviour(*behaviour);
  }
  auto& components = object.components_;
  components.erase(std::remove_if(components.begin(), components.end(),
                                  [&](const auto& owned) { return owned.get() == &component; }),
                   components.end());
}

// Entries are nulled, not erased, so index walks over behaviours_ stay valid; RemoveDestroyed
// closes the gaps. This must come before the memory is freed.
void Scene::ForgetBehaviour(Behaviour& behaviour) {
  if (behaviour.listed_) {
    behaviour.listed_ = false;
    for (const BehaviourHook hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) {
      if (behaviour.hooks_ & hook) HookListOf(hook).Remove(behaviour.order_);
    }
  }
  if (behaviour.sceneIndex_ < behaviours_.size() && behaviours_[behaviour.sceneIndex_] == &behaviour) {
    behaviours_[behaviour.sceneIndex_] = nullptr;
  }
  // Only a behaviour still waiting for its Start is in the queue.
  if (behaviour.startQueued_) {
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
  }
  behavioursDirty_ = true;
}

void Scene::RemoveDestroyed() {
  for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
    // Copied, because an OnDestroy that destroys another component can grow the queue and move its
    // elements.
    const QueuedComponent queued = componentDestroyQueue_[i];
    // A component whose object went too is freed with the object below.
    GameObject* object = Resolve(queued.object);
    if (!object || object->IsDestroyRequested()) continue;
    const auto& owned = object->components_;
    const bool stillThere = std::any_of(owned.begin(), owned.end(),
                                        [&](const auto& component) { return component.get() == queued.component; });
    if (stillThere) DestroyComponentNow(*queued.component);
  }
  componentDestroyQueue_.clear();

  // OnDestroy handlers may destroy more; those join this same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // A subtree's descendants are queued too. For a parent with two children, the first handle
    // frees all three and the other two no longer resolve.
    if (GameObject* object = Resolve(destroyQueue_[i])) DestroyNow(*object);
  }
  destroyQueue_.clear();

  if (behavioursDirty_) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->sceneIndex_ = i;
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr), pendingStarts_.end());
    behavioursDirty_ = false;
  }
  // Swept even when no behaviour was destroyed, since a plain disable also removes entries from
  // these lists.
  for (const BehaviourHook hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) HookListOf(hook).SweepHoles();
}

void Scene::UnloadSceneObjects() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    GameObject* object = slots_[i].object.get();
    if (object && !object->transform().parent() && !object->persistent_) DestroyNow(*object);
  }
  RemoveDestroyed();
}

void Scene::DestroyAll() {
  // Room for every object at once, so the teardown grows no list as it goes.
  subtree_.reserve(slots_.size());
  freeSlots_.reserve(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    GameObject* object = slots_[i].object.get();
    // Persistent objects go as well; unlike UnloadSceneObjects, this tests only for a missing
    // parent.
    if (object && !object->transform().parent()) DestroyNow(*object);
  }
  componentDestroyQueue_.clear();
  destroyQueue_.clear();
  behaviours_.clear();
  pendingStarts_.clear();
  for (const BehaviourHook hook : {kFixedUpdateHook, kUpdateHook, kLateUpdateHook}) HookListOf(hook).Clear();
}

}  // namespace platform
