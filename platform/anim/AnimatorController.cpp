/*
 * Turns an authored Definition into the index-based controller that animators share. Build fills
 * parameters, then states, then transitions, and picks the entry state last, because each stage
 * looks names up in the tables filled before it. Names are matched only by their StringToHash
 * value. A reference that cannot be resolved is logged and then dropped or replaced by a default,
 * so Build returns a controller even for broken input.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

bool Suits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  // Reached only by a mode outside the enum's named values; false makes Build drop the transition
  // using it.
  return false;
}

AnimationClip Prepared(AnimationClip clip) {
  // Negated so that a NaN length also fails the test and gets the fallback.
  if (!(clip.length > 0.0f)) {
    Log::Error("Animation clip '{0}' needs a positive length; it plays as 1 second", clip.name);
    clip.length = 1.0f;
  }
  for (AnimationEvent& event : clip.events) event.normalizedTime = std::clamp(event.normalizedTime, 0.0f, 1.0f);
  // Stable, so events sharing a time keep their authored order, including those the clamp moved
  // together: 1.2 and 1.0 both end at 1.0.
  std::stable_sort(clip.events.begin(), clip.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
    return a.normalizedTime < b.normalizedTime;
  });
  return clip;
}

}  // namespace

int AnimatorController::FindState(int nameHash) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Build(Definition definition) {
  std::shared_ptr<AnimatorController> built(new AnimatorController());
  AnimatorController& controller = *built;

  for (AnimatorParameter& parameter : definition.parameters) {
    const int id = Animator::StringToHash(parameter.name);
    // The first definition wins. Only hashes are compared, so a different name with the same hash
    // is dropped as well.
    if (controller.FindParameter(id) >= 0) {
      Log::Error("Animator parameter '{0}' is defined twice", parameter.name);
      continue;
    }
    controller.parameters_.push_back({id, parameter.type, parameter.defaultValue});
  }

  // The index of a float parameter named by a state, -1 when unnamed.
  const auto floatParameter = [&controller](const std::string& name) {
    // Unnamed and broken references both give -1, but only the broken one is logged; the state is
    // kept either way.
    if (name.empty()) return -1;
    const int index = controller.FindParameter(Animator::StringToHash(name));
    if (index < 0 || controller.parameters_[static_cast<std::size_t>(index)].type != AnimatorParameterType::Float) {
      Log::Error("Animator float parameter '{0}' does not exist", name);
      return -1;
    }
    return index;
  };

  for (AnimatorState& authored : definition.states) {
    const int nameHash = Animator::StringToHash(authored.name);
    if (controller.FindState(nameHash) >= 0) {
      Log::Error("Animator state '{0}' is defined twice", authored.name);
      continue;
    }
    State state;
    state.name = authored.name;
    state.nameHash = nameHash;
    state.speed = authored.speed;
    state.speedParameter = floatParameter(authored.speedParameter);
    // Either branch leaves at least one motion, which the front() call below relies on. A filled
    // blend makes the state's own clip unused.
    if (authored.blend.empty()) {
      state.motions.push_back({0.0f, Prepared(std::move(authored.clip))});
    } else {
      state.blendParameter = floatParameter(authored.blendParameter);
      for (AnimatorState::BlendMotion& motion : authored.blend) {
        state.motions.push_back({motion.threshold, Prepared(std::move(motion.clip))});
      }
      std::stable_sort(state.motions.begin(), state.motions.end(),
                       [](const Motion& a, const Motion& b) { return a.threshold < b.threshold; });
    }
    // Read after the sort, so the lowest threshold decides rather than the first authored motion:
    // with a looping clip at 5 and a non-looping one at 0, the state does not loop.
    state.loop = state.motions.front().clip.loop;
    controller.states_.push_back(std::move(state));
  }

  const auto stateIndex = [&controller](const std::string& name) {
    const int index = controller.FindState(Animator::StringToHash(name));
    if (index < 0) Log::Error("Animator state '{0}' does not exist", name);
    return index;
  };

  // Runs once all states are stored, so a transition may lead to a state defined after its source.
  for (AnimatorTransition& authored : definition.transitions) {
    const bool fromAny = authored.from.empty();
    const int from = fromAny ? -1 : stateIndex(authored.from);
    const int to = stateIndex(authored.to);
    // Here -1 in from means either any state or an unknown name, and fromAny tells them apart.
    // Both ends are looked up before this test, so two bad names give two errors.
    if ((!fromAny && from < 0) || to < 0) continue;

    Transition transition;
    transition.target = to;
    transition.hasExitTime = authored.hasExitTime;
    transition.exitTime = authored.exitTime;
    transition.duration = std::max(authored.duration, 0.0f);
    transition.canTransitionToSelf = authored.canTransitionToSelf;
    // One bad condition discards the whole transition, since leaving out just that condition would
    // let it fire more easily. The loop still runs on, so every bad condition is logged.
    bool valid = true;
    for (const AnimatorCondition& condition : authored.conditions) {
      const int parameter = controller.FindParameter(Animator::StringToHash(condition.parameter));
      if (parameter < 0) {
        Log::Error("Animator parameter '{0}' does not exist", condition.parameter);
        valid = false;
      } else if (!Suits(condition.mode, controller.parameters_[static_cast<std::size_t>(parameter)].type)) {
        Log::Error("Animator condition on '{0}' does not suit its parameter's kind", condition.parameter);
        valid = false;
      } else {
        transition.conditions.push_back({condition.mode, parameter, condition.threshold});
      }
    }
    if (!valid) continue;
    if (fromAny) {
      controller.anyStateTransitions_.push_back(std::move(transition));
    } else {
      controller.states_[static_cast<std::size_t>(from)].transitions.push_back(std::move(transition));
    }
  }

  if (!controller.states_.empty()) {
    controller.entryState_ = 0;
    // An unknown entry name is logged and leaves the first stored state as the entry.
    if (!definition.entryState.empty()) {
      const int entry = stateIndex(definition.entryState);
      if (entry >= 0) controller.entryState_ = entry;
    }
  }
  return built;
}

}  // namespace platform
