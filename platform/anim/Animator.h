#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace platform {

class AnimationEventReceiver;
class AnimatorSystem;
class Component;
struct AnimationEvent;

// Plays one controller's state machine: parameters steer its transitions,
// and clip events crossed by the playhead are raised on the receivers of
// this object. The world's AnimatorSystem steps every enabled animator
// once a frame, after all behaviours' Update, so parameters set in Update
// count in the same frame.
//
// Within a step the transitions are tried first, against the parameters as
// Update left them, and then the playhead moves by
//   deltaTime x speed x state speed (x its speed parameter),
// raising each event it crosses once, wrap-arounds and long frames
// included. A step moves the playhead at most four cycles, so however fast
// a clip plays, one frame raises each of its events at most five times. A
// state's first step also raises the events at the time it started from.
// A rate of zero or below holds the playhead, and a held or disabled
// animator raises nothing.
//
// Deactivating the object resets the animator (as Rebind), so pooled units
// come back in the entry state; disabling only the component freezes it.
class Animator : public Behaviour {
 public:
  // FNV-1a (32 bit): stable across runs and builds, so ids can be computed
  // once and kept.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  ~Animator() override;

  // Rebinds to the new controller's entry state and defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Playback speed multiplier of the whole animator.
  float speed = 1.0f;

  // Unknown names, and parameters of another kind, log
  // "Parameter '{0}' does not exist." once per world and name (the id's
  // number for calls by id), and change nothing; reads then return the
  // zero value.
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value);
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const;
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value);
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  void SetInteger(int id, int value);
  void SetInteger(std::string_view name, int value);
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const;
  // A trigger stays set until a transition testing it is taken, or it is reset.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(int id) const;
  bool GetTrigger(std::string_view name) const;

  // Starts a state at once at a normalized time (1.5 is half-way through
  // the second cycle); events before that time are not raised. Layer 0 is
  // the only layer; -1 means "the layer holding the state", so it is 0 too.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);

  // Empty and 0 when there is no controller or it has no state.
  std::string_view GetCurrentStateName() const;
  int GetCurrentStateHash() const;
  bool IsInState(std::string_view stateName) const { return IsInState(StringToHash(stateName)); }
  bool IsInState(int stateHash) const;
  // Counts up through the cycles of a looping state and past 1 on others.
  float GetNormalizedTime() const { return static_cast<float>(time_); }
  bool IsInTransition() const { return transitionLeft_ > 0.0f; }

  // Back to the entry state at time 0 with every parameter at its default.
  void Rebind();

  // Links the receivers among the object's components now rather than at
  // the first event. A pool calls it when it makes a unit, so that first
  // event, raised in play, finds the list already built.
  void FindReceivers();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  friend class AnimationEventReceiver;

  struct Value {
    float number = 0.0f;
    int integer = 0;
    bool flag = false;
  };
  struct Receiver {
    Component* component = nullptr;
    AnimationEventReceiver* receiver = nullptr;
  };

  // The value slot of a parameter of this kind; nullptr (after the warning)
  // when there is none. An empty name means the call came by id.
  Value* Find(int id, AnimatorParameterType type, std::string_view name);
  const Value* Find(int id, AnimatorParameterType type, std::string_view name) const;
  void WarnMissing(int id, std::string_view name) const;
  void StoreInteger(Value* slot, int value);
  void StoreFlag(Value* slot, bool value);
  void StoreNumber(Value* slot, float value);

  void Step(float deltaTime);
  void EnterState(int state, double normalizedTime);
  void TryTransitions();
  bool Passes(const AnimatorController::Transition& transition) const;
  bool Holds(const AnimatorController::Condition& condition) const;
  bool ExitTimeReached(float exitTime) const;
  void Take(const AnimatorController::Transition& transition);
  void Advance(float deltaTime);
  const AnimatorController::Motion& ActiveMotion(const AnimatorController::State& state, float& length) const;
  void RaiseEvents(const AnimationClip& clip, bool loop, double from, double to, bool fromIncluded);
  void Raise(const AnimationEvent& event);
  void UnlinkReceivers();
  void ForgetReceiver(const AnimationEventReceiver& receiver);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<Receiver> receivers_;
  std::size_t scannedComponents_ = 0;
  bool receiversScanned_ = false;

  int state_ = -1;
  double time_ = 0.0;
  // Where the last step started, for exit times crossed inside it.
  double stepStart_ = 0.0;
  bool startIncluded_ = true;
  float transitionLeft_ = 0.0f;
  // True while no transition can be taken before a parameter changes or
  // another state begins.
  bool settled_ = false;
  // Bumped whenever the state changes or the animator is disabled, so an
  // event handler that plays, rebinds, swaps the controller or disables it
  // stops the rest of the step.
  std::uint32_t serial_ = 0;

  AnimatorSystem* system_ = nullptr;
  std::size_t systemSlot_ = 0;
};

}  // namespace platform
