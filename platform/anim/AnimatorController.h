#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorCondition.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

namespace platform {

// A state machine shared read-only by every animator that plays it. Build
// resolves each name once into indices and hashes, so the animators of five
// thousand zombies compare no text while they play.
class AnimatorController {
 public:
  // Every authored member has an initializer, so designated initializers
  // may leave any of them out without a missing-initializer warning.
  struct Definition {
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorState> states{};
    std::vector<AnimatorTransition> transitions{};
    std::string entryState{};  // the first state when empty
  };

  struct Parameter {
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
  };
  struct Condition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into parameters()
    float threshold = 0.0f;
  };
  struct Transition {
    int target = 0;  // index into states()
    std::vector<Condition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
  };
  struct Motion {
    float threshold = 0.0f;
    AnimationClip clip{};  // events sorted by time, clamped to [0, 1]
  };
  struct State {
    std::string name{};
    int nameHash = 0;
    float speed = 1.0f;
    int speedParameter = -1;  // index into parameters(), or none
    int blendParameter = -1;
    bool loop = false;
    std::vector<Motion> motions{};  // sorted by threshold; one for a plain clip
    std::vector<Transition> transitions{};
  };

  // Broken references (unknown states or parameters, conditions that do not
  // suit their parameter, clips without length) are logged as errors and
  // the parts naming them left out, so a bad asset still plays what it can.
  static std::shared_ptr<const AnimatorController> Build(Definition definition);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& anyStateTransitions() const { return anyStateTransitions_; }
  // -1 when the controller has no state at all.
  int entryState() const { return entryState_; }

  // Index of the parameter with this id, or -1.
  int FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      if (parameters_[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }
  // Index of the state with this name hash, or -1.
  int FindState(int nameHash) const;

 private:
  AnimatorController() = default;

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> anyStateTransitions_;
  int entryState_ = -1;
};

}  // namespace platform
