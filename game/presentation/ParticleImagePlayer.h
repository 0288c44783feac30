#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/RingQueue.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {
class ParticleImage;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

// The coin flights of the interface: coins of a kill stream from the field to
// the level's coin count, and banked money streams to the wallet's icon. The
// level count's text changes as each coin arrives, and its icon bumps. The
// first instance wins; a later one does nothing.
class ParticleImagePlayer : public platform::Behaviour {
 public:
  static inline platform::InstanceSlot<ParticleImagePlayer> Instance;

  static constexpr std::int32_t kMaxBankingParticles = 50;
  // A banking flight lets its particles go over this long.
  static constexpr float kBankingReleaseSeconds = 0.25f;
  static constexpr float kBumpScale = 1.4f;
  static constexpr float kBumpSeconds = 0.15f;

  // The object template of one in-level coin flight (a ParticleImage).
  std::string moneyCollectorEffect;
  // The one flight that banked money takes.
  platform::ParticleImage* moneyCollectorEffectBurst = nullptr;
  platform::RectTransform* moneyImage = nullptr;       // the wallet's coin icon
  platform::RectTransform* levelMoneyImage = nullptr;  // the level count's coin icon
  std::int32_t poolSize = 20;
  // Copies of moneyCollectorEffect, handed out in turn.
  platform::RingQueue<platform::ParticleImage*> moneyCollectorPool;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Banked money flies to the wallet: one particle per whole unit, at most
  // kMaxBankingParticles. Below 1 no flight starts.
  void CollectMoney(float amount);
  // One kill's coin flies from startPos to the level's count (to the wallet
  // when not inLevel). The amount is counted at once; the text follows as
  // the particles arrive.
  void CollectMoney(const platform::Transform& startPos, std::int32_t amount, bool inLevel);

  // Arrival handlers of the in-level flights.
  void UpdateCoinsUI();
  void BumpLevelMoney();

 private:
  void MakePool();

  platform::Tween levelMoneyBump_;
  platform::Vector3 levelMoneyScale_ = platform::Vector3::one();
};

}  // namespace game
