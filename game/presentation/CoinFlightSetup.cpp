#include "game/presentation/CoinFlightSetup.h"

#include <string>

#include "game/economy/CoinsCounter.h"
#include "game/presentation/ParticleImagePlayer.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/ParticleImage.h"
#include "platform/ui/RectTransform.h"

namespace game {

namespace {

constexpr platform::Color kCoinGold{0.98f, 0.80f, 0.20f};
// The sprite the interface draws coins with; a plain gold square without it.
constexpr const char* kCoinSprite = "coin";

platform::ParticleImage& Emitter(platform::GameObject& object) {
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.sizeDelta = {0.0f, 0.0f};
  auto& flight = object.AddComponent<platform::ParticleImage>();
  flight.color = kCoinGold;
  flight.sprite = kCoinSprite;
  return flight;
}

// A kill's coin: a few coins pop out where it lay and sweep up to the count.
void BuildKillFlight(platform::GameObject& root) {
  platform::ParticleImage& flight = Emitter(root);
  flight.bursts = {{0.0f, 3}};
  flight.prewarm = 3;
  flight.particleSize = {44.0f, 44.0f};
  flight.lifetimeMin = 0.7f;
  flight.lifetimeMax = 0.9f;
  flight.speedMin = 150.0f;
  flight.speedMax = 350.0f;
  flight.drag = 6.0f;
  flight.attractStart = 0.25f;
}

}  // namespace

ParticleImagePlayer& CoinFlightSetup::Build(platform::Scene& scene, platform::GameObject& canvas,
                                            const CoinsCounter& counter) {
  const platform::Scene::BuildScope scope(scene);
  scene.RegisterTemplate(std::string(kKillFlightTemplate), &BuildKillFlight);

  platform::GameObject& object = scene.CreateObject("Coin Flights", &canvas.transform());
  auto& area = object.AddComponent<platform::RectTransform>();
  area.anchorMin = {0.0f, 0.0f};
  area.anchorMax = {1.0f, 1.0f};
  area.sizeDelta = {0.0f, 0.0f};

  // Banked money leaves from the middle of the screen, where the level-end
  // screen shows the amount.
  platform::GameObject& banking = scene.CreateObject("Banking Flight", &object.transform());
  platform::ParticleImage& burst = Emitter(banking);
  burst.prewarm = ParticleImagePlayer::kMaxBankingParticles;
  burst.particleSize = {52.0f, 52.0f};
  burst.lifetimeMin = 0.7f;
  burst.lifetimeMax = 1.0f;
  burst.speedMin = 600.0f;
  burst.speedMax = 1200.0f;
  burst.drag = 4.0f;

  auto& player = object.AddComponent<ParticleImagePlayer>();
  player.moneyCollectorEffect = std::string(kKillFlightTemplate);
  player.moneyCollectorEffectBurst = &burst;
  player.moneyImage = counter.moneyImage;
  player.levelMoneyImage = counter.collectedImage;
  return player;
}

}  // namespace game
