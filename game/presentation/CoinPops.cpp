/*
 * Shows each rewarded kill as a "+N" label that fades over the field. Pop takes the next label in
 * a ring and starts its entry in live_; Update ages the active entries, places their labels from
 * the stored world point and hides them at the end of their life. live_ and labels share indices,
 * so labels must be filled before Awake and keep its size afterwards.
 */
#include "game/presentation/CoinPops.h"

#include <cstdio>

#include "game/combat/Robot.h"
#include "game/core/ReduceMotion.h"
#include "game/presentation/ScreenPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

float CoinPops::Rise(float age, float lifetime, float rise) {
  if (!(lifetime > 0.0f)) return rise;
  // Quick off the mark, slowing as it fades.
  const float t = platform::Mathf::Clamp01(age / lifetime);
  // Ease-out: halfway through the life, a rise of 110 has already covered 82.5.
  return rise * (1.0f - (1.0f - t) * (1.0f - t));
}

float CoinPops::Alpha(float age, float lifetime) {
  if (!(lifetime > 0.0f)) return 0.0f;
  const float t = platform::Mathf::Clamp01(age / lifetime);
  // Fades slowly at first: still 0.75 opaque at half its life.
  return 1.0f - t * t;
}

void CoinPops::Awake() { live_.assign(labels.size(), Live{}); }

void CoinPops::OnEnable() {
  Listen(Robot::OnKillReward, [this](platform::Vector3 position, std::int32_t coins) { Pop(position, coins); });
  still_ = ReduceMotion::Enabled();
  Listen(ReduceMotion::OnChanged, [this](bool on) { still_ = on; });
}

// Hidden hints leave no pop half-way to come back later.
void CoinPops::OnDisable() {
  for (std::size_t i = 0; i < live_.size(); ++i) Hide(i);
}

void CoinPops::Pop(platform::Vector3 position, std::int32_t coins) {
  // Kills worth nothing show no pop; the empty check also guards the modulo below.
  if (coins <= 0 || labels.empty()) return;
  const std::size_t index = next_;
  // Moves on even if this label is missing, so the next pop tries another. With every label busy,
  // the oldest pop is cut short and its label restarts.
  next_ = (next_ + 1) % labels.size();
  platform::Text* label = labels[index];
  if (!label) return;
  char text[16];
  std::snprintf(text, sizeof text, "+%d", static_cast<int>(coins));
  label->SetText(text);
  live_[index] = {position + offset, 0.0f, true};
  label->gameObject().SetActive(true);
}

void CoinPops::Update() {
  const platform::Camera* camera = platform::Camera::main();
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Live& pop = live_[i];
    if (!pop.active) continue;
    pop.age += platform::Time::deltaTime();
    platform::Text* label = labels[i];
    if (pop.age >= lifetime || !label) {
      Hide(i);
      continue;
    }
    auto* rect = label->gameObject().GetComponent<platform::RectTransform>();
    if (camera && rect && PlaceOverWorldPoint(*rect, *camera, pop.position)) {
      // Rise gives the whole distance so far, not a step, so it is added to the position placed
      // anew this frame.
      if (!still_) rect->anchoredPosition.y += Rise(pop.age, lifetime, rise);
    }
    label->color.a = Alpha(pop.age, lifetime);
  }
}

void CoinPops::Hide(std::size_t index) {
  live_[index].active = false;
  if (labels[index]) labels[index]->gameObject().SetActive(false);
}

}  // namespace game
