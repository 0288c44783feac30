/*
 * Runs a state machine over a controller's states: each step first tries the transitions, then
 * moves the playhead and raises the clip events it crossed. Parameter values sit in a list
 * parallel to the controller's parameters, and a changed value clears settled_ so the transitions
 * are tried again. Time is counted in clip cycles, so 2.5 is halfway through the third pass. Event
 * handlers may change the state or disable the animator in the middle of a step; serial_ changes
 * when they do, and the event loop stops on seeing it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

AnimationEventReceiver::~AnimationEventReceiver() {
  // Without this the animator would keep a pointer to a destroyed receiver and call it at the next
  // event.
  if (animator_) animator_->ForgetReceiver(*this);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::~Animator() {
  // Receivers can outlive the animator, so their back pointers are cleared before their
  // destructors could follow them here.
  UnlinkReceivers();
  if (system_) system_->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Puts all parameters back to their defaults and restarts at the entry state. The order of values_
// must match the controller's parameters, since conditions and blends index it directly. An Int
// default of 2.6 becomes 3 in both integer and number, while a Float keeps 2.6.
void Animator::Rebind() {
  values_.clear();
  if (controller_) {
    for (const AnimatorController::Parameter& parameter : controller_->parameters()) {
      Value value;
      value.integer = static_cast<int>(std::lround(parameter.defaultValue));
      value.number =
          parameter.type == AnimatorParameterType::Int ? static_cast<float>(value.integer) : parameter.defaultValue;
      value.flag = parameter.defaultValue != 0.0f;
      values_.push_back(value);
    }
  }
  // State -1 means there is nothing to play, and Step then does nothing.
  EnterState(controller_ ? controller_->entryState() : -1, 0.0);
}

// --- parameters -------------------------------------------------------------

const Animator::Value* Animator::Find(int id, AnimatorParameterType type, std::string_view name) const {
  if (controller_) {
    const int index = controller_->FindParameter(id);
    // A parameter of another type counts as missing, so setting a Float through SetBool warns and
    // changes nothing.
    if (index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type == type) {
      return &values_[static_cast<std::size_t>(index)];
    }
  }
  WarnMissing(id, name);
  return nullptr;
}

Animator::Value* Animator::Find(int id, AnimatorParameterType type, std::string_view name) {
  return const_cast<Value*>(std::as_const(*this).Find(id, type, name));
}

void Animator::WarnMissing(int id, std::string_view name) const {
  // An animator that is not enabled has no system_ yet, so it asks its world for the one that
  // keeps track of misses.
  AnimatorSystem& system = system_ ? *system_ : AnimatorSystem::Of(world());
  if (!system.FirstMiss(id)) return;
  if (name.empty()) {
    Log::Warning("Parameter '{0}' does not exist.", id);
  } else {
    Log::Warning("Parameter '{0}' does not exist.", name);
  }
}

// Each call by id passes no name, so a warning shows the id's number.
void Animator::SetBool(int id, bool value) { StoreFlag(Find(id, AnimatorParameterType::Bool, {}), value); }
void Animator::SetBool(std::string_view name, bool value) {
  StoreFlag(Find(StringToHash(name), AnimatorParameterType::Bool, name), value);
}
bool Animator::GetBool(int id) const {
  const Value* slot = Find(id, AnimatorParameterType::Bool, {});
  return slot && slot->flag;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* slot = Find(StringToHash(name), AnimatorParameterType::Bool, name);
  return slot && slot->flag;
}

void Animator::SetFloat(int id, float value) { StoreNumber(Find(id, AnimatorParameterType::Float, {}), value); }
void Animator::SetFloat(std::string_view name, float value) {
  StoreNumber(Find(StringToHash(name), AnimatorParameterType::Float, name), value);
}
float Animator::GetFloat(int id) const {
  const Value* slot = Find(id, AnimatorParameterType::Float, {});
  return slot ? slot->number : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* slot = Find(StringToHash(name), AnimatorParameterType::Float, name);
  return slot ? slot->number : 0.0f;
}

void Animator::SetInteger(int id, int value) { StoreInteger(Find(id, AnimatorParameterType::Int, {}), value); }
void Animator::SetInteger(std::string_view name, int value) {
  StoreInteger(Find(StringToHash(name), AnimatorParameterType::Int, name), value);
}
void Animator::StoreInteger(Value* slot, int value) {
  // A null slot is a missing parameter that Find has already reported.
  if (!slot) return;
  if (slot->integer != value) settled_ = false;
  slot->integer = value;
  // Greater and Less read the number for floats and ints alike.
  slot->number = static_cast<float>(value);
}

// A value that changes unsettles the transitions; one set to what it was
// leaves them settled.
void Animator::StoreFlag(Value* slot, bool value) {
  if (!slot) return;
  if (slot->flag != value) settled_ = false;
  slot->flag = value;
}

void Animator::StoreNumber(Value* slot, float value) {
  if (!slot) return;
  // NaN equals nothing, itself included, so storing it unsettles the transitions on each call.
  if (!(slot->number == value)) settled_ = false;
  slot->number = value;
}
int Animator::GetInteger(int id) const {
  const Value* slot = Find(id, AnimatorParameterType::Int, {});
  return slot ? slot->integer : 0;
}
int Animator::GetInteger(std::string_view name) const {
  const Value* slot = Find(StringToHash(name), AnimatorParameterType::Int, name);
  return slot ? slot->integer : 0;
}

// A trigger is a flag that stays up until a transition conditioned on it is taken, ResetTrigger
// lowers it or Rebind restores its default.
void Animator::SetTrigger(int id) { StoreFlag(Find(id, AnimatorParameterType::Trigger, {}), true); }
void Animator::SetTrigger(std::string_view name) {
  StoreFlag(Find(StringToHash(name), AnimatorParameterType::Trigger, name), true);
}
void Animator::ResetTrigger(int id) { StoreFlag(Find(id, AnimatorParameterType::Trigger, {}), false); }
void Animator::ResetTrigger(std::string_view name) {
  StoreFlag(Find(StringToHash(name), AnimatorParameterType::Trigger, name), false);
}
bool Animator::GetTrigger(int id) const {
  const Value* slot = Find(id, AnimatorParameterType::Trigger, {});
  return slot && slot->flag;
}
bool Animator::GetTrigger(std::string_view name) const {
  const Value* slot = Find(StringToHash(name), AnimatorParameterType::Trigger, name);
  return slot && slot->flag;
}

// --- states -----------------------------------------------------------------

namespace {

bool LayerExists(int layer) {
  // Layer 0 is the only one there is; negative numbers are accepted as meaning it too.
  if (layer <= 0) return true;
  Log::Warning("Layer {0} does not exist.", layer);
  return false;
}

// Negative and NaN starts become 0, while a start above 1 is kept as a later cycle.
double StartTime(float normalizedTime) { return normalizedTime > 0.0f ? normalizedTime : 0.0; }

// However fast a state plays, a step moves its playhead by at most this many
// cycles. Unbounded, a clip sped up a million-fold raises its events millions
// of times in one frame, and far enough out a double no longer tells one
// cycle from the next, so the event loop would never end.
constexpr double kMaxCyclesPerStep = 4.0;

}  // namespace

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!LayerExists(layer)) return;
  const int state = controller_ ? controller_->FindState(StringToHash(stateName)) : -1;
  if (state < 0) {
    Log::Warning("State '{0}' could not be found.", stateName);
    return;
  }
  // Entering goes past the transitions and restarts the state even if it is already playing.
  EnterState(state, StartTime(normalizedTime));
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (!LayerExists(layer)) return;
  const int state = controller_ ? controller_->FindState(stateHash) : -1;
  if (state < 0) {
    Log::Warning("State '{0}' could not be found.", stateHash);
    return;
  }
  EnterState(state, StartTime(normalizedTime));
}

std::string_view Animator::GetCurrentStateName() const {
  if (state_ < 0) return {};
  return controller_->states()[static_cast<std::size_t>(state_)].name;
}

int Animator::GetCurrentStateHash() const {
  return state_ < 0 ? 0 : controller_->states()[static_cast<std::size_t>(state_)].nameHash;
}

// The hash of no state is 0, so the state check keeps a query for 0 from matching an animator that
// plays nothing.
bool Animator::IsInState(int stateHash) const { return state_ >= 0 && GetCurrentStateHash() == stateHash; }

// The single way into a state, used by Play, Take and Rebind. The new serial_ ends an event loop
// still running for the old state, and startIncluded_ lets an event placed exactly at the start
// fire once.
void Animator::EnterState(int state, double normalizedTime) {
  state_ = state;
  time_ = normalizedTime;
  stepStart_ = normalizedTime;
  startIncluded_ = true;
  transitionLeft_ = 0.0f;
  settled_ = false;
  ++serial_;
}

// --- enabling ---------------------------------------------------------------

void Animator::OnEnable() {
  system_ = &AnimatorSystem::Of(world());
  system_->Add(*this);
}

void Animator::OnDisable() {
  if (system_) {
    system_->Remove(*this);
    system_ = nullptr;
  }
  // Stops an event handler's step from raising more once it disabled us.
  ++serial_;
  // Switching off just this component keeps its state and parameters; an inactive object starts
  // afresh when it returns.
  if (!gameObject().activeInHierarchy()) Rebind();
}

// --- stepping ---------------------------------------------------------------

void Animator::Step(float deltaTime) {
  if (state_ < 0) return;
  // While a transition is still running no other is tried. One taken here enters its state before
  // Advance, so the new state already gets this step's time.
  if (!(transitionLeft_ > 0.0f) && !settled_) TryTransitions();
  Advance(deltaTime);
}

// What the transitions answer hangs on the parameters, the state and, for
// those with an exit time, the playhead. When none that was tried has an
// exit time and none passed, the answer stays no until a parameter changes
// or another state begins, so the next steps skip the tries.
void Animator::TryTransitions() {
  bool timed = false;
  // Any-state transitions go before the state's own, and within each list the first that passes
  // wins.
  for (const AnimatorController::Transition& transition : controller_->anyStateTransitions()) {
    if (transition.target == state_ && !transition.canTransitionToSelf) continue;
    if (Passes(transition)) return Take(transition);
    timed = timed || transition.hasExitTime;
  }
  for (const AnimatorController::Transition& transition :
       controller_->states()[static_cast<std::size_t>(state_)].transitions) {
    if (Passes(transition)) return Take(transition);
    timed = timed || transition.hasExitTime;
  }
  settled_ = !timed;
}

bool Animator::Passes(const AnimatorController::Transition& transition) const {
  // A transition with neither exit time nor conditions passes at the first try.
  if (transition.hasExitTime && !ExitTimeReached(transition.exitTime)) return false;
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const AnimatorController::Condition& condition) { return Holds(condition); });
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
  const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      return value.flag;
    case AnimatorConditionMode::IfNot:
      return !value.flag;
    case AnimatorConditionMode::Greater:
      return value.number > condition.threshold;
    case AnimatorConditionMode::Less:
      return value.number < condition.threshold;
    case AnimatorConditionMode::Equals:
      // The threshold is rounded, so 2.6 compares as 3.
      return value.integer == static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::NotEqual:
      return value.integer != static_cast<int>(std::lround(condition.threshold));
  }
  return false;
}

bool Animator::ExitTimeReached(float exitTime) const {
  const AnimatorController::State& state = controller_->states()[static_cast<std::size_t>(state_)];
  // The playhead keeps counting past the end, so a state that does not loop stays beyond its exit
  // time once there. On a loop, an exit time of 2 means after two full cycles.
  if (!state.loop || exitTime >= 1.0f) return time_ >= exitTime;
  // On a loop the exit time is a point of every cycle: only the step that
  // passed it lets the transition go, so the change lands on the beat.
  const double point = std::floor(time_ - exitTime) + exitTime;
  // With an exit time of 0.75, a step from 1.7 to 1.8 gives the point 1.75 and passes; the next,
  // from 1.8 to 1.9, gives 1.75 again and does not. In the first cycle before 0.75 the point is
  // negative.
  return point >= 0.0 && point > stepStart_;
}

void Animator::Take(const AnimatorController::Transition& transition) {
  const auto& parameters = controller_->parameters();
  // Only the triggers this transition asked for are used up; others stay raised for later
  // transitions.
  for (const AnimatorController::Condition& condition : transition.conditions) {
    const auto index = static_cast<std::size_t>(condition.parameter);
    if (parameters[index].type == AnimatorParameterType::Trigger) StoreFlag(&values_[index], false);
  }
  EnterState(transition.target, 0.0);
  // Set after EnterState, which zeroes it.
  transitionLeft_ = transition.duration;
}

void Animator::Advance(float deltaTime) {
  const AnimatorController::State& state = controller_->states()[static_cast<std::size_t>(state_)];
  float rate = speed * state.speed;
  if (state.speedParameter >= 0) rate *= values_[static_cast<std::size_t>(state.speedParameter)].number;
  const float seconds = deltaTime * rate;
  if (!(seconds > 0.0f)) {
    // A paused step crosses nothing, so the window is closed; otherwise a loop's exit point passed
    // in the last step would count again.
    stepStart_ = time_;
    return;
  }
  // The duration runs on scaled time: 0.25 at a rate of 2 is over in 0.125 s.
  transitionLeft_ = std::max(transitionLeft_ - seconds, 0.0f);

  float length = 1.0f;
  const AnimatorController::Motion& motion = ActiveMotion(state, length);
  const double from = time_;
  const bool fromIncluded = startIncluded_;
  // Seconds become cycles here: 0.1 s of a 2 s clip adds 0.05. A zero length gives infinity, which
  // the limit turns into 4 cycles.
  time_ = from + std::min(static_cast<double>(seconds) / length, kMaxCyclesPerStep);
  stepStart_ = from;
  startIncluded_ = false;
  // Events come last, since a handler may call Play, and later writes to the playhead would undo
  // it.
  RaiseEvents(motion.clip, state.loop, from, time_, fromIncluded);
}

// Picks the motion whose events are raised and blends the length between its neighbours. With
// thresholds 0 and 1, lengths 1.0 and 0.5 and a value of 0.6, the length is 0.7 and the second
// motion is chosen. Thresholds must ascend and there must be at least one motion.
const AnimatorController::Motion& Animator::ActiveMotion(const AnimatorController::State& state, float& length) const {
  const auto& motions = state.motions;
  const AnimatorController::Motion* active = &motions.front();
  length = active->clip.length;
  if (motions.size() == 1 || state.blendParameter < 0) return *active;

  const float value = values_[static_cast<std::size_t>(state.blendParameter)].number;
  if (value >= motions.back().threshold) {
    active = &motions.back();
    length = active->clip.length;
  } else if (value > motions.front().threshold) {
    // The value is below the last threshold here, so the search ends inside the list.
    std::size_t upper = 1;
    while (value > motions[upper].threshold) ++upper;
    const AnimatorController::Motion& a = motions[upper - 1];
    const AnimatorController::Motion& b = motions[upper];
    const float weight = (value - a.threshold) / (b.threshold - a.threshold);
    length = a.clip.length + (b.clip.length - a.clip.length) * weight;
    active = weight < 0.5f ? &a : &b;
  }
  return *active;
}

void Animator::RaiseEvents(const AnimationClip& clip, bool loop, double from, double to, bool fromIncluded) {
  if (clip.events.empty()) return;
  const std::uint32_t serial = serial_;
  // The start of the window is normally left out and its end included, so an event exactly where
  // one step ends and the next begins is raised once.
  const auto inWindow = [&](double at) { return at <= to && (fromIncluded ? at >= from : at > from); };
  // A clip that does not loop has one cycle; its events after the end are
  // never crossed again.
  // Counted in whole steps rather than by adding 1 to a double, which stops
  // changing it once the playhead is far out (Play may start it anywhere).
  const double firstCycle = loop ? std::floor(from) : 0.0;
  // A loop going from 0.9 to 2.1 visits cycles 0, 1 and 2, so an event at 0 fires at 1.0 and 2.0.
  const double crossed = loop ? std::min(std::floor(to) - firstCycle, kMaxCyclesPerStep + 1.0) : 0.0;
  for (int step = 0; step <= static_cast<int>(crossed); ++step) {
    const double cycle = firstCycle + step;
    for (const AnimationEvent& event : clip.events) {
      const double at = cycle + event.normalizedTime;
      // Stopping here relies on the clip's events being listed in time order.
      if (at > to) break;
      if (!inWindow(at)) continue;
      Raise(event);
      // Return before touching the clip again: the handler may have replaced the controller that
      // owns it.
      if (serial_ != serial) return;
    }
  }
}

void Animator::Raise(const AnimationEvent& event) {
  FindReceivers();
  if (receivers_.empty()) return;
  // The event lives in the controller, which a handler may swap away.
  const std::shared_ptr<const AnimatorController> keepAlive = controller_;
  // Walks by index and copies the entry, because a handler may change receivers_ and invalidate an
  // iterator or reference. A state change does not stop the remaining receivers from hearing this
  // event.
  for (std::size_t i = 0; i < receivers_.size(); ++i) {
    const Receiver receiver = receivers_[i];
    if (!receiver.component->IsDestroyRequested()) receiver.receiver->OnAnimationEvent(event);
  }
}

// --- receivers --------------------------------------------------------------

void Animator::FindReceivers() {
  const auto& components = gameObject().components();
  // A changed component count forces a new scan, and so does a destroyed receiver through
  // ForgetReceiver.
  if (receiversScanned_ && scannedComponents_ == components.size()) return;
  UnlinkReceivers();
  for (const auto& component : components) {
    auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
    // A receiver answers one animator; a second animator on the object
    // leaves it alone rather than share it.
    if (!receiver || (receiver->animator_ && receiver->animator_ != this)) continue;
    receiver->animator_ = this;
    receivers_.push_back({component.get(), receiver});
  }
  scannedComponents_ = components.size();
  receiversScanned_ = true;
}

void Animator::UnlinkReceivers() {
  for (const Receiver& receiver : receivers_) receiver.receiver->animator_ = nullptr;
  receivers_.clear();
  receiversScanned_ = false;
}

void Animator::ForgetReceiver(const AnimationEventReceiver& gone) {
  // Only the list entry goes; the receiver is being destroyed, so its own back pointer needs no
  // reset.
  std::erase_if(receivers_, [&gone](const Receiver& receiver) { return receiver.receiver == &gone; });
  receiversScanned_ = false;
}

}  // namespace platform
