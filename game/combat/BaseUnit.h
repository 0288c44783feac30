#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace platform {
class Material;
class MeshRenderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace platform

namespace game {

class HealthBar;
class Robot;

// Everything that can be hit: robots and zombies (Robot) and the barricade
// wall (BaseWall). Owns health and its bar, the damage, heal and death
// protocol, the hit effect (a white flash, or a glitch jump for the Gamer
// zombie) and the reactions to the end of a wave and to the next level.
//
// Damage and healing are deliberately unclamped: health may go below zero,
// and the base TakeDamage does not check isDeath (overrides do when they
// must).
class BaseUnit : public platform::Behaviour {
 public:
  using DamageDelegate = platform::Event<>;
  using GlitchDelegate = platform::Event<BaseUnit*>;

  // Raised with the unit that just finished its glitch jump, so shooters that
  // aimed at it choose again.
  static inline platform::WorldLived<GlitchDelegate> OnGlitch;

  // Decides in Awake whether the materials are collected. Robots set it to
  // isEnemy before calling BaseUnit::Awake (only zombies flash).
  bool blinkWhite = true;
  // Raised on every hit, after health is reduced.
  DamageDelegate OnTakeDamage;
  std::int32_t CurrentBucket = 0;
  bool isEnemy = false;
  // The unit itself when it is a robot (set by the robot in Awake).
  Robot* robot = nullptr;
  bool isDeath = false;
  float currentHealth = 0.0f;
  HealthBar* healthBar = nullptr;
  float maxHealth = 0.0f;
  // The damage of bullets already flying at the unit (booked by PreDamage,
  // given back by CancelPreDamage when a bullet lands or will not land).
  float bookedDamage = 0.0f;
  // currentHealth minus bookedDamage: the predicted health.
  float healthHelper = 0.0f;
  // Position at the last lane-bucket update.
  platform::Vector3 PreviousPosition;
  // The bullets already flying at the unit will kill it (healthHelper <= 0).
  // Clears again once a booking is given back and the prediction rises.
  bool preDeath = false;
  // Where straight bullets fly to.
  platform::Transform* head = nullptr;
  std::vector<platform::MeshRenderer*> meshRenderers;
  std::vector<platform::SkinnedMeshRenderer*> skinnedMeshRenderers;
  // Every material instance of the renderers above, mesh renderers first.
  std::vector<platform::Material*> materials;
  // Seconds of each half of the flash.
  float lerpTime = 0.1f;
  float targetLerpValue = 0.5f;
  // The hit effect chosen in Start: SetLerpValue or SetLerpValueGlitch.
  std::function<void()> SetLerpValueAction;
  bool lerping = false;
  platform::RoutineHandle glitchCoro;
  bool isBlinking = false;

  // Shader properties the hit effects drive.
  static constexpr const char* kLerpValueProperty = "_LerpValue";
  static constexpr const char* kAlphaCheckerProperty = "_AlphaChecker";
  static constexpr const char* kAlphaProperty = "_Alpha";
  static constexpr float kGlitchFadeOutSeconds = 0.5f;
  static constexpr float kGlitchFadeInSeconds = 0.2f;
  static constexpr float kGlitchRecoverSeconds = 0.5f;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fills the renderer and material lists above (once, and only when
  // blinkWhite). Awake does it at the latest; a pool does it when it makes
  // the unit, so a first hand-out in play asks the heap for nothing.
  void CollectLook();

  // Revives at full health; subscribed to LevelState::OnPrepareLevel while
  // enabled.
  virtual void PrepareLevel();
  // Hit effect, health loss, OnTakeDamage, bar, and Die(false) then
  // SetHealth(0) once health is 0 or below. `position` is for overrides.
  virtual void TakeDamage(float dmg, platform::Vector3 position);
  // Full health when `setHealth`, then the bar refreshed. `level` is for
  // overrides.
  virtual void Init(std::int32_t level, bool setHealth);
  // Sets currentHealth and the prediction from it, and shows h / maxHealth.
  virtual void SetHealth(float h);
  virtual void Die(bool immediate);
  // A bullet has left towards this unit; robots book its damage and
  // predict their death.
  virtual void PreDamage(float damage);
  // A booked bullet is done with this unit: it lands (its damage then comes
  // through TakeDamage, which a drone may dodge), or its flight was cut off.
  // The booking is given back, so a unit that survives is a target again.
  virtual void CancelPreDamage(float damage);

  // Subscribed to the wave loop's OnWaveEnd while enabled. Nothing for the
  // wall; Robot overrides it (stop, go idle, heal a player robot, take a
  // zombie out of the registry one second later via RemoveAfterSeconds).
  virtual void WaveEnd();
  // Waits, then leaves the unit registry without the last-zombie check
  // (through LeaveRegistry).
  platform::Routine RemoveAfterSeconds(float seconds);
  std::int32_t GetEnemyLevel() const { return 1; }

  // The hit effects; SetLerpValueAction is one of these.
  void SetLerpValue();
  void SetLerpValueGlitch();

 protected:
  // True for a unit whose hit effect is the glitch (the Gamer zombie); asked
  // once in Start.
  virtual bool UsesGlitchEffect() const { return false; }
  // The jump in the middle of a glitch: a robot picks an x between the play
  // field's borders, moves its navigation destination and itself there and
  // refiles its lane bucket. OnGlitch is raised at the end of that frame.
  virtual void GlitchJump() {}
  // The end of RemoveAfterSeconds: robots leave the unit registry without
  // the last-zombie check.
  virtual void LeaveRegistry() {}

  // Shows currentHealth / maxHealth on the bar, if there is one.
  void ShowHealth();
  // healthHelper and preDeath from currentHealth and bookedDamage.
  void RefreshPrediction();

 private:
  platform::Routine LerpValue();
  platform::Routine GlitchEffect();
  // Back to the normal look, for an effect cut short by deactivation.
  void ResetLook();

  platform::RoutineHandle flashCoro_;
  bool lookCollected_ = false;
};

}  // namespace game
