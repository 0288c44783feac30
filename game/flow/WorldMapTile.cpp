#include "game/flow/WorldMapTile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "game/combat/RobotStats.h"
#include "game/waves/EnemyLevelWaves.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/WaveManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

void Show(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

}  // namespace

void WorldMapTile::Update() {
  if (!wobbling_ || !current) return;
  wobbleTime_ += platform::Time::deltaTime();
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
  if (over.z <= 0.0f) return;
  // A tile at the edge of the view keeps its whole label on the screen.
  const float half = rect->ScreenRect().width * 0.5f;
  const float width = static_cast<float>(platform::Screen::width());
  rect->SetPivotOnScreen({half * 2.0f < width ? std::clamp(over.x, half, width - half) : over.x, over.y});
  // A tile scrolled under the header keeps its label out of it.
  const float ceiling = header ? header->ScreenRect().y : static_cast<float>(platform::Screen::height());
  const bool belowHeader = over.y + rect->ScreenRect().height <= ceiling;
  if (label->enabled() != belowHeader) label->SetEnabled(belowHeader);
  const std::string shown = LabelText();
  if (label->text() != shown) label->SetText(shown);
}

std::string WorldMapTile::LabelText() {
  if (kinds_.empty()) kinds_ = KindsPreview();
  std::string line = "Map " + text;
  if (current && current->activeSelf()) {
    line += "\nNow playing";
  } else if (cleared && cleared->activeSelf()) {
    line += "\nCleared";
  } else if (const EnemyLevelWaves* level = Level()) {
    // A level still ahead: how long it is.
    line += "\n" + std::to_string(level->Entries.size()) + " waves";
  }
  return kinds_.empty() ? line : line + "\n" + kinds_;
}

const EnemyLevelWaves* WorldMapTile::Level() const {
  const WaveManager* manager = WaveManager::Instance;
  if (!manager || levelIndex >= manager->waves.size()) return nullptr;
  return manager->waves[levelIndex];
}

std::string WorldMapTile::KindsPreview() const {
  const EnemyLevelWaves* level = Level();
  if (!level || !level->statsContainer) return {};
  const std::vector<const RobotStats*>& names = level->statsContainer->zombieStatsList;
  std::vector<const RobotStats*> kinds;
  for (const Wave& wave : level->Entries) {
    for (const std::vector<WaveEntry>* list : {&wave.waveEntries, &wave.simultaneousWave}) {
      for (const WaveEntry& entry : *list) {
        const auto type = static_cast<std::size_t>(entry.zombieType);
        if (entry.Amount <= 0 || type >= names.size() || !names[type]) continue;
        if (std::find(kinds.begin(), kinds.end(), names[type]) == kinds.end()) kinds.push_back(names[type]);
      }
    }
  }
  std::string preview;
  for (std::size_t i = 0; i < kinds.size() && i < kPreviewKinds; ++i) {
    preview += (i == 0 ? "" : ", ") + kinds[i]->robotName;
  }
  if (kinds.size() > kPreviewKinds) preview += " +" + std::to_string(kinds.size() - kPreviewKinds);
  return preview;
}

void WorldMapTile::SetCleared(bool value) {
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
  wobbleTime_ = 0.0f;
  if (!value && current) current->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace game
