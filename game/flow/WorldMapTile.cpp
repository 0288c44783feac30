/*
 * Switches a tile's three markers and rocks the current one. Each marker may be null and is then
 * skipped.
 */
#include "game/flow/WorldMapTile.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

namespace {

void Show(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void WorldMapTile::Update() {
  if (!wobbling_ || !current) return;
  wobbleTime_ += platform::Time::deltaTime();
  // A sine from upright: at 1.5 rocks a second it reaches 8 degrees after 1/6 s, is upright at 1/3
  // s and at -8 after 1/2 s.
  const float angle =
      kWobbleDegrees * std::sin(2.0f * std::numbers::pi_v<float> * kWobblePerSecond * wobbleTime_);
  current->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void WorldMapTile::SetCleared(bool value) {
  // Clearing ends the current marker, but SetCleared(false) leaves it as it was.
  if (value) Show(current, false);
  Show(cleared, value);
  Show(uncleared, !value);
}

void WorldMapTile::SetCurrent(bool value) {
  Show(current, value);
  // A tile played again after the map went round shows only its current marker.
  if (value) {
    Show(uncleared, false);
    Show(cleared, false);
  }
  wobbling_ = value;
  // Restarted on every call, so a tile made current begins its rock from upright.
  wobbleTime_ = 0.0f;
  if (!value && current) current->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace game
