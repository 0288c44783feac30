/*
 * Flies coin particles across the interface in two ways: banked money replays one shared flight
 * whose bursts are rewritten to match the sum, while in-level coins take the next flight of a ring
 * made in Awake. For in-level coins the count in CoinsCounter changes first, and each finished
 * particle then refreshes the shown count and bumps its icon. Awake has to claim Instance before
 * OnEnable runs, since OnEnable listens for banking flights only on the instance that holds the
 * slot.
 */
#include "game/presentation/ParticleImagePlayer.h"

#include "game/core/LevelState.h"
#include "game/core/ReduceMotion.h"
#include "game/economy/CoinsCounter.h"
#include "game/core/PooledObjectFactory.h"
#include "game/presentation/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ParticleImage.h"
#include "platform/ui/RectTransform.h"

namespace game {

using platform::ParticleImage;

void ParticleImagePlayer::Awake() {
  if (Instance) return;
  Instance = this;
  // Kept before the first bump, because BumpLevelMoney puts the icon back to this size and
  // measures each bump from it; read later, it could catch the icon half enlarged.
  if (levelMoneyImage) levelMoneyScale_ = levelMoneyImage->transform().localScale();
  MakePool();
}

void ParticleImagePlayer::OnEnable() {
  if (Instance != this) return;
  Listen(CoinsCounter::OnBankingFlight, [this](std::int32_t particles) { CollectMoney(static_cast<float>(particles)); });
}

void ParticleImagePlayer::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ParticleImagePlayer::MakePool() {
  for (std::int32_t i = 0; i < poolSize; ++i) {
    platform::GameObject* copy =
        PooledObjectFactory::CreateInactive(gameObject().scene(), moneyCollectorEffect, &transform());
    if (!copy) return;
    ParticleImage* flight = copy->GetComponent<ParticleImage>();
    if (!flight) {
      platform::Log::Error("Template {0} has no ParticleImage", moneyCollectorEffect);
      return;
    }
    flight->Prewarm();
    flight->onParticleFinish.Clear();
    flight->onParticleFinish.Subscribe([this] {
      UpdateCoinsUI();
      BumpLevelMoney();
    });
    flight->onLastParticleFinish.Clear();
    // A finished flight is hidden but stays in the ring, and the in-level CollectMoney switches it
    // on again when its turn comes.
    flight->onLastParticleFinish.Subscribe([copy] { copy->SetActive(false); });
    flight->onLastParticleFinish.Subscribe([] { SoundManager::EarnMoney(); });
    moneyCollectorPool.push_back(flight);
  }
}

void ParticleImagePlayer::CollectMoney(float amount) {
  if (!moneyCollectorEffectBurst) return;
  ParticleImage& flight = *moneyCollectorEffectBurst;
  flight.StopFollowing();
  flight.MoveToParentOrigin();
  flight.attractorTarget = moneyImage;
  // Written over from the front: a smaller flight after a larger one leaves
  // the larger one's later bursts in place, and they play too.
  const float capped = amount < static_cast<float>(kMaxBankingParticles) ? amount
                                                                          : static_cast<float>(kMaxBankingParticles);
  // Zero, a negative sum or a fraction such as 0.5 stops here; 3.7 passes, and the cast below cuts
  // it to 3 particles.
  if (!(capped >= 1.0f)) return;
  const auto particles = static_cast<std::int32_t>(capped);
  for (std::int32_t i = 0; i < particles; ++i) {
    // Spreads the releases evenly: 5 particles leave at 0, 0.0625, 0.125, 0.1875 and 0.25 seconds.
    // A single particle is handled apart, because particles - 1 would make it zero divided by
    // zero.
    const float time =
        particles == 1 ? 0.0f : static_cast<float>(i) * kBankingReleaseSeconds / static_cast<float>(particles - 1);
    const ParticleImage::Burst burst{time, 1};
    const auto index = static_cast<std::size_t>(i);
    if (index < flight.bursts.size()) {
      flight.bursts[index] = burst;
    } else {
      flight.bursts.push_back(burst);
    }
  }
  flight.gameObject().SetActive(true);
  flight.Play();
}

void ParticleImagePlayer::CollectMoney(const platform::Transform& startPos, std::int32_t amount, bool inLevel) {
  CoinsCounter* counter = CoinsCounter::Instance;
  // The last copy is kept back, so a pool of one or none counts the coins
  // straight away and shows them at once, with no flight to bring them.
  if (moneyCollectorPool.size() < 2) {
    platform::Log::Error("No money collector left in pool, adding coins directly");
    if (counter) {
      counter->CollectCoinsInLevel(amount);
      counter->UpdateCurrentLevelUI();
    }
    return;
  }
  // Moving the front flight to the back makes the pool a ring: the flight used longest ago goes
  // next, even if it is still under way.
  ParticleImage& flight = *moneyCollectorPool.front();
  moneyCollectorPool.pop_front();
  moneyCollectorPool.push_back(&flight);
  flight.attractorTarget = inLevel ? levelMoneyImage : moneyImage;
  // Counted before the flight starts, so the text refreshed on arrival already includes this
  // amount.
  if (counter) counter->CollectCoinsInLevel(amount);
  flight.gameObject().SetActive(true);
  flight.FollowTransform(startPos);
  flight.Play();
}

void ParticleImagePlayer::UpdateCoinsUI() {
  if (CoinsCounter::Instance) CoinsCounter::Instance->UpdateCurrentLevelUI();
}

void ParticleImagePlayer::BumpLevelMoney() {
  if (!levelMoneyImage) return;
  // Once the level is over, new arrivals leave the icon alone, while a bump already running is not
  // stopped.
  if (LevelState::Current && LevelState::Current->gameOver) return;
  // Coins arrive faster than a bump lasts: each starts from the icon's own
  // size, or a bump begun mid-way would settle at the enlarged size.
  levelMoneyBump_.Kill();
  platform::Transform& icon = levelMoneyImage->transform();
  icon.SetLocalScale(levelMoneyScale_);
  // Checked after the size is restored, so a bump cut short above does not leave the icon
  // enlarged.
  if (ReduceMotion::Enabled()) return;
  // Two yoyo loops are one way out and one way back: 1.4 times the icon's size after 0.15 seconds,
  // its own size again after 0.3.
  levelMoneyBump_ = platform::Tweens::Scale(icon, levelMoneyScale_ * kBumpScale, kBumpSeconds)
                        .SetEase(platform::Ease::InOutQuad)
                        .SetLoops(2, platform::LoopType::Yoyo);
}

}  // namespace game
