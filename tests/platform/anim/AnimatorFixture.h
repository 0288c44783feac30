#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "support/WorldFixture.h"

// Their own namespace keeps these helpers apart from look-alikes in other
// test files of the same binary.
namespace platform::animtest {

// Records the functions of the events it receives; `onEvent` lets a test
// act from inside a handler.
class EventRecorder : public Behaviour, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(const AnimationEvent& event) override {
    functions.push_back(event.function);
    if (onEvent) onEvent(event);
  }

  std::vector<std::string> functions;
  std::function<void(const AnimationEvent&)> onEvent;
};

// At 1/60 s a frame, a clip of this length moves 0.1 of normalized time a
// frame; tests keep their event times off those steps.
inline constexpr float kTenFrames = 10.0f / 60.0f;

inline AnimationClip Clip(std::string name, bool loop, std::vector<std::pair<float, std::string>> events = {},
                          float length = kTenFrames) {
  AnimationClip clip{std::move(name), length, loop, {}};
  for (auto& [time, function] : events) clip.events.push_back({time, std::move(function), 0.0f, 0, {}});
  return clip;
}

class AnimatorFixture : public testing_support::WorldFixture {
 protected:
  // An object holding an event recorder and then an animator.
  Animator& Animated(std::shared_ptr<const AnimatorController> controller, std::string name = "model") {
    GameObject& object = Create(std::move(name));
    recorder = &object.AddComponent<EventRecorder>();
    return object.AddComponent<Animator>(std::move(controller));
  }

  // A controller with one state playing `clip`.
  static std::shared_ptr<const AnimatorController> Single(AnimationClip clip) {
    return AnimatorController::Build({.states = {{.name = "Clip", .clip = std::move(clip)}}});
  }

  EventRecorder* recorder = nullptr;
};

}  // namespace platform::animtest
