/*
 * Keeps a unit's health, its predicted health and its hit effect in step. A hit enters through
 * TakeDamage, which starts the effect picked in Start, lowers the health, refreshes the
 * prediction, tells listeners and only then handles death. Both effects are routines that write to
 * the shared material list filled by CollectLook, and the lerping flag keeps a second one from
 * starting over a running one. OnEnable ties the unit to the wave and level events, and OnDisable
 * restores the look if an effect was cut short.
 */
#include "game/combat/BaseUnit.h"

#include "game/combat/CombatEffects.h"
#include "game/combat/HealthBar.h"
#include "game/core/WaveLoop.h"
#include "game/core/InterfaceSounds.h"
#include "game/core/LevelState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace game {

namespace {

const std::int32_t kLerpValueId = platform::Material::PropertyToID(BaseUnit::kLerpValueProperty);
const std::int32_t kAlphaCheckerId = platform::Material::PropertyToID(BaseUnit::kAlphaCheckerProperty);
const std::int32_t kAlphaId = platform::Material::PropertyToID(BaseUnit::kAlphaProperty);

// The checker offsets of the glitch: whole numbers from -3 to 2.
float RandomCheckerOffset() { return static_cast<float>(platform::Random::Range(-3, 3)); }

}  // namespace

void BaseUnit::Awake() { CollectLook(); }

void BaseUnit::CollectLook() {
  // The flag stays false while blinkWhite is off, so a later call can still collect. Once set, it
  // keeps a second call from listing every material twice.
  if (!blinkWhite || lookCollected_) return;
  lookCollected_ = true;
  gameObject().GetComponentsInChildren(meshRenderers, true);
  gameObject().GetComponentsInChildren(skinnedMeshRenderers, true);
  for (platform::MeshRenderer* renderer : meshRenderers) {
    // Stores the addresses of the renderer's own elements, so they are usable only while those
    // materials stay in place.
    for (platform::Material& material : renderer->materials) materials.push_back(&material);
  }
  for (platform::SkinnedMeshRenderer* renderer : skinnedMeshRenderers) {
    for (platform::Material& material : renderer->materials) materials.push_back(&material);
  }
  // The effects' properties at rest (as drawn when unset), so the first
  // flash in play adds no property, and no room, to a material.
  for (platform::Material* material : materials) {
    if (!material->HasProperty(kLerpValueId)) material->SetFloat(kLerpValueId, 0.0f);
    if (!material->HasProperty(kAlphaCheckerId)) material->SetVector(kAlphaCheckerId, platform::Vector4::zero());
    if (!material->HasProperty(kAlphaId)) material->SetFloat(kAlphaId, 1.0f);
  }
}

void BaseUnit::Start() {
  if (UsesGlitchEffect()) {
    SetLerpValueAction = [this] { SetLerpValueGlitch(); };
  } else {
    SetLerpValueAction = [this] { SetLerpValue(); };
  }
}

void BaseUnit::OnEnable() {
  // Both lambdas call virtual methods, so an override of WaveEnd or PrepareLevel runs without
  // subscribing again.
  Listen(WaveLoop::OnWaveEnd, [this] { WaveEnd(); });
  Listen(LevelState::OnPrepareLevel, [this] { PrepareLevel(); });
}

void BaseUnit::OnDisable() {
  if (!glitchCoro.IsNull()) StopRoutine(glitchCoro);
  if (!flashCoro_.IsNull()) StopRoutine(flashCoro_);
  glitchCoro = {};
  flashCoro_ = {};
  // A pooled unit deactivated mid-effect would otherwise keep its flags set
  // and its half-faded look, and never flash again in its next life.
  if (lerping) ResetLook();
}

void BaseUnit::PrepareLevel() {
  isDeath = false;
  SetHealth(maxHealth);
}

void BaseUnit::TakeDamage(float dmg, platform::Vector3 /*position*/) {
  // Empty until Start has run; a hit before that costs health but shows no effect.
  if (SetLerpValueAction) SetLerpValueAction();
  currentHealth -= dmg;
  RefreshPrediction();
  // Raised after health and prediction are updated but before Die: with 10 health and a hit of 25,
  // listeners read -15 while this hit has not yet set isDeath.
  OnTakeDamage.Raise();
  ShowHealth();
  if (currentHealth <= 0.0f) {
    Die(false);
    // Comes after Die, so an override of Die can still read the overshoot; afterwards the health
    // rests at exactly 0.
    SetHealth(0.0f);
  }
}

void BaseUnit::Init(std::int32_t /*level*/, bool setHealth) {
  if (setHealth) SetHealth(maxHealth);
  ShowHealth();
}

void BaseUnit::SetHealth(float h) {
  currentHealth = h;
  ShowHealth();
  RefreshPrediction();
}

void BaseUnit::Die(bool /*immediate*/) { isDeath = true; }

void BaseUnit::PreDamage(float /*damage*/) {}

void BaseUnit::CancelPreDamage(float /*damage*/) {}

void BaseUnit::RefreshPrediction() {
  // With 50 health and 60 booked this gives -10, so preDeath is set although the unit still
  // stands. Call it after each change to either input, or the prediction goes stale.
  healthHelper = currentHealth - bookedDamage;
  preDeath = healthHelper <= 0.0f;
}

void BaseUnit::WaveEnd() {}

platform::Routine BaseUnit::RemoveAfterSeconds(float seconds) {
  co_await platform::WaitSeconds{seconds};
  LeaveRegistry();
}

void BaseUnit::SetLerpValue() {
  if (!gameObject().activeInHierarchy()) return;
  flashCoro_ = StartRoutine(LerpValue());
}

void BaseUnit::SetLerpValueGlitch() {
  if (lerping || !gameObject().activeInHierarchy()) return;
  glitchCoro = StartRoutine(GlitchEffect());
}

// Passes the plain fraction on: 30 of 120 shows 0.25, and an overshoot gives a negative value
// until SetHealth(0) follows.
void BaseUnit::ShowHealth() {
  if (!healthBar) return;
  // A unit authored without full health has no fraction to show.
  healthBar->SetHealth(maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f);
}

platform::Routine BaseUnit::LerpValue() {
  if (lerping) co_return;
  lerping = true;
  float t = 0.0f;
  // Time is added before the value is computed, so the last step clamps to exactly the target.
  // With lerpTime 0.1, target 0.5 and frames of 0.04 s the values are 0.2, 0.4 and 0.5. A lerpTime
  // of 0 skips both loops and never divides.
  while (t < lerpTime) {
    t += platform::Time::deltaTime();
    const float value = targetLerpValue * platform::Mathf::Clamp01(t / lerpTime);
    for (platform::Material* material : materials) material->SetFloat(kLerpValueId, value);
    co_await platform::EndOfFrame{};
  }
  t = 0.0f;
  while (t < lerpTime) {
    t += platform::Time::deltaTime();
    const float value = targetLerpValue * (1.0f - platform::Mathf::Clamp01(t / lerpTime));
    for (platform::Material* material : materials) material->SetFloat(kLerpValueId, value);
    co_await platform::EndOfFrame{};
  }
  // The way down has just written exactly 0, so no reset is needed before the next flash may
  // start.
  lerping = false;
}

platform::Routine BaseUnit::GlitchEffect() {
  // Set without a test because SetLerpValueGlitch has already turned away a unit that is lerping.
  lerping = true;
  float duration = kGlitchFadeOutSeconds;
  platform::Vector2 checker{3.0f, -3.0f};
  CombatEffects::OnParticle.Raise(ParticlePoolTag::Glitch, transform().position());
  InterfaceSounds::OnTyping.Raise();

  float t = 0.0f;
  while (t < duration) {
    t += platform::Time::deltaTime();
    // Drawn anew each frame; the last pair is kept and is where the fade-in starts from.
    checker = platform::Vector2{RandomCheckerOffset(), RandomCheckerOffset()};
    const float p = platform::Mathf::Clamp01(t / duration);
    for (platform::Material* material : materials) {
      material->SetFloat(kLerpValueId, targetLerpValue * p);
      material->SetVector(kAlphaCheckerId, platform::Vector4{checker.x, checker.y, 0.0f, 0.0f});
      material->SetFloat(kAlphaId, 1.0f - p);
    }
    co_await platform::EndOfFrame{};
  }

  // The loop ended with alpha at 0, so the unit is invisible while it changes place.
  GlitchJump();
  co_await platform::EndOfFrame{};

  OnGlitch.Raise(this);
  t = 0.0f;
  duration = kGlitchFadeInSeconds;
  while (t < duration) {
    t += platform::Time::deltaTime();
    const float p = platform::Mathf::Clamp01(t / duration);
    // Closes the fraction p of what is left, not of the first offset, so it settles faster than a
    // straight fade: from 3, p of 0.25, 0.5, 0.75 and 1 gives 2.25, 1.125, about 0.28 and 0.
    checker = checker + (platform::Vector2::zero() - checker) * p;
    for (platform::Material* material : materials) {
      material->SetFloat(kLerpValueId, targetLerpValue * (1.0f - p));
      material->SetVector(kAlphaCheckerId, platform::Vector4{checker.x, checker.y, 0.0f, 0.0f});
      material->SetFloat(kAlphaId, p);
    }
    co_await platform::EndOfFrame{};
  }

  co_await platform::EndOfFrame{};
  // lerping stays set through this pause, so further hits start no new glitch until about 1.2
  // seconds after the first.
  co_await platform::WaitSeconds{kGlitchRecoverSeconds};
  lerping = false;
}

// Writes the same resting values that CollectLook gives to unset properties; the two must stay
// equal.
void BaseUnit::ResetLook() {
  for (platform::Material* material : materials) {
    material->SetFloat(kLerpValueId, 0.0f);
    material->SetVector(kAlphaCheckerId, platform::Vector4::zero());
    material->SetFloat(kAlphaId, 1.0f);
  }
  lerping = false;
}

}  // namespace game
