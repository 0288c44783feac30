/*
 * Runs a playback clock that emits bursts, flies the particles and raises the finish events. Play
 * only resets the clock; each Update then moves the emitter, ages the live particles, emits the
 * bursts now due and places what is in the air, in that order. Flight is worked out in canvas
 * units and turned into pixels by the canvas scale just before placing. particles_ is a pool that
 * only grows: alive marks the entries in flight, and their child objects are switched on and off
 * rather than destroyed.
 */
#include "platform/ui/ParticleImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Where a widget's pivot is on the screen. The corners are an affine image
// of the widget's rectangle, so the pivot is the same blend of them.
Vector2 PivotOnScreen(const RectTransform& rect) {
  const std::array<Vector3, 4> corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vector2 bottomLeft = static_cast<Vector2>(corners[0]);
  const Vector2 across = static_cast<Vector2>(corners[3]) - bottomLeft;
  const Vector2 up = static_cast<Vector2>(corners[1]) - bottomLeft;
  return bottomLeft + across * rect.pivot.x + up * rect.pivot.y;
}

Vector2 CenterOnScreen(const RectTransform& rect) { return rect.ScreenRect().center(); }

float CanvasScale(const RectTransform& rect) {
  const Canvas* canvas = rect.canvas();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

RectTransform& ParticleImage::rectTransform() const {
  RectTransform* rect = gameObject().GetComponent<RectTransform>();
  LH_CHECK(rect != nullptr);
  return *rect;
}

void ParticleImage::Prewarm() {
  while (static_cast<int>(particles_.size()) < prewarm) MakeParticle();
}

void ParticleImage::Awake() { Prewarm(); }

void ParticleImage::OnDisable() { Stop(); }

void ParticleImage::Play() {
  playing_ = true;
  time_ = 0.0f;
  // A burst counts as run when its time is at or below this mark, so a mark of 0 would skip the
  // bursts at time 0.
  emittedUpTo_ = -std::numeric_limits<float>::infinity();
  playFrame_ = Time::frameCount();
}

void ParticleImage::Stop() {
  playing_ = false;
  for (Particle& particle : particles_) {
    if (!particle.alive) continue;
    particle.alive = false;
    particle.object->SetActive(false);
  }
}

int ParticleImage::aliveCount() const {
  int count = 0;
  for (const Particle& particle : particles_) count += particle.alive ? 1 : 0;
  return count;
}

void ParticleImage::FollowTransform(const Transform& target) {
  // A handle is kept, not a pointer, because the target's life may end while it is followed;
  // FollowTarget resolves it anew each time.
  followed_ = target.gameObject().handle();
  following_ = true;
  FollowTarget();
}

void ParticleImage::MoveToParentOrigin() {
  const Transform* parent = transform().parent();
  const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  PlaceAt(parentRect ? PivotOnScreen(*parentRect) : Vector2::zero());
}

void ParticleImage::PlaceAt(Vector2 screenPoint) { rectTransform().SetPivotOnScreen(screenPoint); }

void ParticleImage::FollowTarget() {
  if (!following_) return;
  const GameObject* target = gameObject().scene().Resolve(followed_);
  const Camera* camera = Camera::main();
  // A lost target ends the following for good, while a missing main camera only leaves the emitter
  // where it is for this frame.
  if (!target) {
    following_ = false;
    return;
  }
  if (camera) PlaceAt(static_cast<Vector2>(camera->WorldToScreenPoint(target->transform().position())));
}

void ParticleImage::Update() {
  if (!playing_) return;
  FollowTarget();
  // A playback's clock starts at the end of the frame it was asked for in,
  // whether that came before or after this update.
  const float delta = Time::frameCount() == playFrame_ ? 0.0f : Time::deltaTime();
  time_ += delta;
  // Ageing comes before the bursts: a new particle gets its full age from Emit and must not have
  // this frame's delta added again.
  for (Particle& particle : particles_) {
    if (particle.alive) particle.age += delta;
  }
  const float canvasScale = CanvasScale(rectTransform());
  EmitBurstsUpTo(time_, PivotOnScreen(rectTransform()) / canvasScale);

  const int arrived = MoveParticles(canvasScale);
  // Handlers may stop, replay or deactivate this emitter: each raise is
  // checked before the next.
  for (int i = 0; i < arrived; ++i) {
    onParticleFinish.Raise();
    if (!isActiveAndEnabled()) return;
  }
  // A handler that called Play has reset emittedUpTo_, so bursts with a positive count are pending
  // again and the new playback goes on. One that called Stop has cleared playing_, so the last
  // event is not raised.
  if (!playing_ || burstsPending() || aliveCount() > 0) return;
  playing_ = false;
  // With nothing to emit and nothing in the air, the playback ends without the event.
  if (arrived > 0) onLastParticleFinish.Raise();
}

bool ParticleImage::burstsPending() const {
  for (const Burst& burst : bursts) {
    if (burst.count > 0 && std::max(burst.time, 0.0f) > emittedUpTo_) return true;
  }
  return false;
}

void ParticleImage::EmitBurstsUpTo(float time, Vector2 originCanvas) {
  // Bursts need not be in time order; each runs once, when the clock passes it.
  for (const Burst& burst : bursts) {
    const float at = std::max(burst.time, 0.0f);
    if (at <= emittedUpTo_ || at > time) continue;
    // The particles start with the time already missed: a burst at 0.25 reached when the clock
    // shows 0.30 emits at age 0.05, so the frame rate does not shift the flight.
    for (int i = 0; i < burst.count; ++i) Emit(time - at, originCanvas);
  }
  emittedUpTo_ = time;
}

void ParticleImage::Emit(float age, Vector2 originCanvas) {
  // The reference points into particles_, so it must not be used after another MakeParticle, whose
  // push_back may move the entries.
  Particle& particle = FreeParticle();
  const float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
  const float speed = Random::Range(speedMin, speedMax);
  particle.lifetime = Random::Range(lifetimeMin, lifetimeMax);
  particle.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
  particle.origin = originCanvas;
  particle.age = age;
  particle.alive = true;
  particle.rect->sizeDelta = particleSize;
  Image* image = particle.object->GetComponent<Image>();
  image->color = color;
  image->sprite = sprite;
  particle.object->SetActive(true);
}

ParticleImage::Particle& ParticleImage::FreeParticle() {
  for (Particle& particle : particles_) {
    if (!particle.alive) return particle;
  }
  MakeParticle();
  return particles_.back();
}

void ParticleImage::MakeParticle() {
  GameObject& object = gameObject().scene().CreateObject("Particle", &transform());
  auto& rect = object.AddComponent<RectTransform>();
  auto& image = object.AddComponent<Image>();
  // A coin in flight must never catch the press meant for what lies under it.
  image.raycastTarget = false;
  object.SetActive(false);
  Particle particle;
  particle.object = &object;
  particle.rect = &rect;
  particles_.push_back(particle);
}

int ParticleImage::MoveParticles(float canvasScale) {
  RectTransform& emitter = rectTransform();
  // Particles are laid out from the emitter's pivot.
  const bool attracted = attractorTarget != nullptr;
  const Vector2 target = attracted ? CenterOnScreen(*attractorTarget) / canvasScale : Vector2::zero();
  int arrived = 0;
  for (Particle& particle : particles_) {
    if (!particle.alive) continue;
    // Past this check age is below lifetime, and ages start at 0 or more, so the division by
    // lifetime further down is never by zero.
    if (particle.age >= particle.lifetime) {
      particle.alive = false;
      particle.object->SetActive(false);
      ++arrived;
      continue;
    }
    // The integral of exp(-drag * t), in seconds of travel at full speed. With drag 5 and age 0.2
    // it is (1 - 0.368) / 5, about 0.126, and it levels off at 1 / drag, here 0.2. Zero drag would
    // divide by zero, so it uses the age itself.
    const float thrown = drag > 0.0f ? (1.0f - std::exp(-drag * particle.age)) / drag : particle.age;
    Vector2 at = particle.origin + particle.velocity * thrown;
    if (attracted) {
      const float share = particle.age / particle.lifetime;
      // With attractStart 0.3, a share of 0.65 gives a pull of 0.5, which squares to 0.25 of the
      // way to the target. A start of 1 or more means no pull.
      const float pull = attractStart < 1.0f ? Mathf::Clamp01((share - attractStart) / (1.0f - attractStart)) : 0.0f;
      // Eased in, so a particle speeds up into the target.
      at = Vector2::LerpUnclamped(at, target, pull * pull);
    }
    // With both anchors on the emitter's pivot, the anchor point is the origin of the emitter's
    // own space, so the local point serves directly as anchoredPosition. Under a zero scale there
    // is no such point and the particle keeps its last place.
    particle.rect->anchorMin = emitter.pivot;
    particle.rect->anchorMax = emitter.pivot;
    if (const std::optional<Vector2> local = emitter.ScreenToLocalPoint(at * canvasScale)) {
      particle.rect->anchoredPosition = *local;
    }
  }
  return arrived;
}

}  // namespace platform
