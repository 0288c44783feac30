/*
 * Keeps the clock of one playback: Update advances it by scaled time until the duration is
 * reached, then wraps it or stops and runs the stop action.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

void ParticleSystem::Play() {
  time_ = 0.0f;
  playing_ = true;
}

void ParticleSystem::Stop() {
  time_ = 0.0f;
  playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// A pooled effect comes back fresh, not halfway through its last playback.
void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  if (time_ < duration) return;
  if (looping) {
    // Carries the overshoot into the next loop: 1.25 s of a 1 s effect continues at 0.25 s.
    time_ = duration > 0.0f ? std::fmod(time_, duration) : 0.0f;
    return;
  }
  Stop();
  if (stopAction == StopAction::Disable) gameObject().SetActive(false);
}

}  // namespace platform
