#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/WorldScoped.h"
#include "platform/core/WorldSystem.h"

namespace platform {

// One running game: the scene, the clock, the routines, the engine systems
// and the static state the game registered with it (`Instance` slots, static
// events), advanced one frame per Tick. The most recently made world still
// running is the current one; behaviours reach it through World::Current().
// Worlds may end in any order.
class World {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent() { return current_; }
  // The running world with this serial, or nullptr once it has ended.
  static World* Running(std::uint64_t serial) {
    return current_ && current_->serial_ == serial ? current_ : RunningBehind(serial);
  }
  // Unique for the process: never reused, unlike a world's address.
  std::uint64_t serial() const { return serial_; }
  const Clock& clock() const { return clock_; }
  // How many static slots and events this world will empty when it ends.
  std::size_t scopedCount() const { return scoped_.size(); }

  Scene& scene() { return scene_; }
  RoutineScheduler& routines() { return routines_; }

  // One frame, in the fixed order of docs/ARCHITECTURE.md. The delta is
  // real seconds; the headless backend always passes 1/60.
  void Tick(float realDeltaSeconds);
  bool ticking() const { return ticking_; }

  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    systems_.push_back(std::move(system));
    return added;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& system : systems_) {
      if (auto* match = dynamic_cast<T*>(system.get())) return match;
    }
    return nullptr;
  }
  void NotifyObjectDestroyed(GameObject& object);

  void RegisterScene(int index, SceneBuilder builder);
  // Inside a frame the load happens at the frame's end; outside, at once.
  // Unknown indices are logged and refused.
  bool LoadScene(int index);
  int sceneIndex() const { return sceneIndex_; }
  // Around a load: before the objects of the scene being left go (the level
  // on it can still end cleanly), and once the new scene is built and awake
  // (what was kept across the load binds to it). Both carry the new index.
  Event<int>& sceneUnloading() { return sceneUnloading_; }
  Event<int>& sceneLoaded() { return sceneLoaded_; }

  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit();

 private:
  void LoadSceneNow(int index);

  // By index: a hook may add a system (TweenSystem::Of adds on first use),
  // which can move the vector.
  template <typename Hook>
  void ForEachSystem(Hook&& hook) {
    for (std::size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i]);
  }

  friend class WorldScoped;
  void Join(WorldScoped& scoped);
  static World* RunningBehind(std::uint64_t serial);

  static inline World* current_ = nullptr;
  static inline std::uint64_t lastSerial_ = 0;
  World* previous_ = nullptr;
  const std::uint64_t serial_;
  Clock clock_;
  std::vector<WorldScoped*> scoped_;

  RoutineScheduler routines_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  Scene scene_;
  std::map<int, SceneBuilder> sceneBuilders_;
  Event<int> sceneUnloading_;
  Event<int> sceneLoaded_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  float fixedAccumulator_ = 0.0f;
  bool ticking_ = false;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace platform
