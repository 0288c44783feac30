#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace platform {

// A particle effect as data: how long one playback lasts, whether it loops,
// the colour and number of particles it emits. The renderer draws it from
// these values and the playback time; headless it only keeps time.
class ParticleSystem : public Behaviour {
 public:
  // What happens to the object when a playback that does not loop ends.
  enum class StopAction { None, Disable };

  float duration = 1.0f;  // seconds of one playback
  bool looping = false;
  bool playOnAwake = true;  // starts whenever its object is enabled
  Color startColor = Color::white();
  int emissionCount = 10;  // particles emitted at the start of a playback
  StopAction stopAction = StopAction::None;

  // Starts again from the beginning, also while playing.
  void Play();
  // Ends the playback at once; the stop action does not run.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the current playback (scaled time).
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float time_ = 0.0f;
  bool playing_ = false;
};

}  // namespace platform
