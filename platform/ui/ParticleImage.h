#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;
class RectTransform;
class Transform;

// Small images thrown out of an emitter on the interface that then fly to a
// target widget: coins streaming into a counter. The behaviour sits on a
// RectTransform under a canvas; that rectangle's pivot is the emitter. Each
// particle is a child object with a RectTransform and an Image, so the
// interface pass draws it like any widget; particles are made once and
// parked inactive between flights.
//
// A playback runs its bursts at their times (seconds after Play, counted from
// the end of the frame Play was called in). A particle's place is a function
// of its age alone, so a flight looks the same at any frame rate: thrown out
// at a random angle, slowed by drag, and pulled onto the target over the
// later part of its life, arriving exactly when its life ends. Particles
// live in canvas space: an emitter that moves does not drag the particles it
// already let go.
class ParticleImage : public Behaviour {
 public:
  struct Burst {
    float time = 0.0f;  // seconds into the playback; below 0 counts as 0
    int count = 0;
  };

  std::vector<Burst> bursts;
  // Seconds from emission to arrival, drawn per particle.
  float lifetimeMin = 0.8f;
  float lifetimeMax = 1.0f;
  // Canvas units a second at emission, drawn per particle, in a random direction.
  float speedMin = 200.0f;
  float speedMax = 500.0f;
  // Per second: how fast the throw dies away (0 keeps its speed).
  float drag = 5.0f;
  // The share of a particle's life spent before the target's pull begins.
  float attractStart = 0.3f;
  Vector2 particleSize{40.0f, 40.0f};
  Color color = Color::white();
  std::string sprite;
  // Particles made when it wakes; a burst that needs more makes them then,
  // and they are kept.
  int prewarm = 0;
  // Where particles fly to; without one they stop where their throw ends.
  RectTransform* attractorTarget = nullptr;

  // Raised as each particle arrives, then once more on the second event when
  // the last particle of a playback arrives and no burst is left to run.
  Event<> onParticleFinish;
  Event<> onLastParticleFinish;

  // Starts the bursts from the beginning. Particles still in the air from an
  // earlier playback fly on and are counted in this one.
  void Play();
  // Parks every particle at once; no finish events.
  void Stop();
  // Bursts left to run or particles in the air.
  bool isPlaying() const { return playing_; }
  int aliveCount() const;

  // The emitter follows a scene object's world position, projected through
  // the main camera each frame, until it is told otherwise or the object's
  // life ends (a pooled object handed out again is not followed).
  void FollowTransform(const Transform& target);
  void StopFollowing() { following_ = false; }
  bool followsTransform() const { return following_; }
  // Puts the emitter on its parent's pivot.
  void MoveToParentOrigin();

  // Makes the `prewarm` particles now rather than when the emitter first
  // wakes; a pool calls it when it makes its copies, so a first flight in
  // play makes no objects. Later calls do nothing.
  void Prewarm();

  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Vector2 origin;    // canvas units, where it was let go
    Vector2 velocity;  // canvas units a second at emission
    float age = 0.0f;
    float lifetime = 0.0f;
    bool alive = false;
  };

  RectTransform& rectTransform() const;
  // Moves the emitter's pivot onto a screen point.
  void PlaceAt(Vector2 screenPoint);
  void FollowTarget();
  void EmitBurstsUpTo(float time, Vector2 originCanvas);
  void Emit(float age, Vector2 originCanvas);
  Particle& FreeParticle();
  void MakeParticle();
  // Places the particles in the air; returns how many arrived.
  int MoveParticles(float canvasScale);
  bool burstsPending() const;

  std::vector<Particle> particles_;
  ObjectHandle followed_;
  bool following_ = false;
  bool playing_ = false;
  float time_ = 0.0f;
  // Bursts at or before this time have run in the current playback.
  float emittedUpTo_ = 0.0f;
  int playFrame_ = -1;
};

}  // namespace platform
