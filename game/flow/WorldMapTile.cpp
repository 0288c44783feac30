/*
 * Shows one map level's state through its markers and keeps a screen label over the tile.
 * SetCleared and SetCurrent switch the markers, and LabelText reads the state back from them, so
 * the label follows without being told. Update rocks the current marker; LateUpdate places the
 * label.
 */
#include "game/flow/WorldMapTile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Markers are optional: a tile without one skips it.
void Show(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void WorldMapTile::Update() {
  if (!wobbling_ || !current) return;
  wobbleTime_ += platform::Time::deltaTime();
  // A sine of the time since the tile became current: at 1.5 rocks a second it reaches the full 8
  // degrees after 1/6 s and is upright again at 1/3 s.
  const float angle =
      kWobbleDegrees * std::sin(2.0f * std::numbers::pi_v<float> * kWobblePerSecond * wobbleTime_);
  current->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// Over the tile, above its markers.
constexpr float kLabelHeight = 4.5f;

void WorldMapTile::LateUpdate() {
  if (!label || !camera || !label->gameObject().activeInHierarchy()) return;
  auto* rect = label->gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return;
  const platform::Vector3 over =
      camera->WorldToScreenPoint(transform().position() + platform::Vector3{0.0f, kLabelHeight, 0.0f});
  // Behind the camera there is no sensible screen point, so the label stays where it was.
  if (over.z <= 0.0f) return;
  // A tile at the edge of the view keeps its whole label on the screen.
  const float half = rect->ScreenRect().width * 0.5f;
  const float width = static_cast<float>(platform::Screen::width());
  // std::clamp needs its low bound not above its high one, so a label as wide as the screen is
  // left unclamped. With a 300 pixel label on a 1080 pixel screen, x stays within 150 to 930.
  rect->SetPivotOnScreen({half * 2.0f < width ? std::clamp(over.x, half, width - half) : over.x, over.y});
  const std::string shown = LabelText();
  if (label->text() != shown) label->SetText(shown);
}

std::string WorldMapTile::LabelText() const {
  std::string line = "Map " + text;
  if (current && current->activeSelf()) return line + "\nNow playing";
  if (cleared && cleared->activeSelf()) return line + "\nCleared";
  // A level still ahead: how long it is.
  const WaveManager* manager = WaveManager::Instance;
  if (manager && levelIndex < manager->waves.size() && manager->waves[levelIndex]) {
    return line + "\n" + std::to_string(manager->waves[levelIndex]->Entries.size()) + " waves";
  }
  return line;
}

void WorldMapTile::SetCleared(bool value) {
  if (value) Show(current, false);
  Show(cleared, value);
  Show(uncleared, !value);
}

// Turning it off leaves the other two markers as they are, so SetCleared has to choose between
// them.
void WorldMapTile::SetCurrent(bool value) {
  Show(current, value);
  // A tile played again after the map went round shows only its current marker.
  if (value) {
    Show(uncleared, false);
    Show(cleared, false);
  }
  wobbling_ = value;
  wobbleTime_ = 0.0f;
  if (!value && current) current->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace game
