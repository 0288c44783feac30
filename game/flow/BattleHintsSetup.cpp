/*
 * Lays out the interface pieces drawn over the battle and connects them to the components that
 * drive them. Build puts a "Battle Hints" object on the canvas and fills it with the barricade
 * bar, one shot display per base, the coin label and the coin pops. The helpers share a MenuUi for
 * making boxes and labels, and Picture for images. Displays and bases are linked both ways, so the
 * bases must already be in the registry when Build runs.
 */
#include "game/flow/BattleHintsSetup.h"

#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseManager.h"
#include "game/bases/ReloadUI.h"
#include "game/presentation/BarricadeHealthBar.h"
#include "game/presentation/BattleHints.h"
#include "game/presentation/CoinPops.h"
#include "game/presentation/MenuUi.h"
#include "game/presentation/ShotPips.h"
#include "game/presentation/WaveCoinsHint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

const Color kShade{0.08f, 0.09f, 0.12f, 0.75f};
const Color kHealth{0.36f, 0.82f, 0.36f};
const Color kShot{0.98f, 0.80f, 0.20f};
const Color kReload{0.45f, 0.85f, 1.0f};

// Centres the image on its parent, so `position` is an offset from the parent's middle. The
// default empty `sprite` is used by the barricade's fill.
platform::Image& Picture(MenuUi& ui, const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                         Color colour, std::string_view sprite = {}) {
  auto& image = ui.Box(name, parent, {0.5f, 0.5f}, position, size).AddComponent<platform::Image>();
  image.color = colour;
  image.sprite = sprite;
  // Keeps the picture from catching presses meant for the field below it.
  image.raycastTarget = false;
  return image;
}

void BuildBarricadeBar(MenuUi& ui, GameObject& hints) {
  // Tall enough for text readable on a small phone.
  GameObject& bar = ui.Box("Barricade Health Bar", hints, {0.5f, 0.5f}, {0, 0}, {420, 52});
  auto& health = bar.AddComponent<BarricadeHealthBar>();
  Picture(ui, "Barricade Health Back", bar, {0, 0}, {420, 52}, kShade, platform::sprites::kRounded);
  // Smaller than its 420 by 52 back, which leaves a rim of 8 units at the sides and 7 above and
  // below.
  auto& fill = Picture(ui, "Barricade Health Fill", bar, {0, 0}, {404, 38}, kHealth);
  fill.type = platform::ImageType::Filled;
  health.fill = &fill;
  health.label = &ui.Label("Barricade Health Text", bar, {0.5f, 0.5f}, {0, 0}, {420, 52}, "", 36);
}

void BuildWaveCoins(MenuUi& ui, GameObject& hints) {
  // Under the wallet's figures, clear of the corner button and the wave's title.
  platform::Text& label =
      ui.Label("Wave Coins Hint", hints, {0.0f, 1.0f}, {330, -182}, {340, 50}, "", 36);
  label.color = kShot;
  label.alignment = platform::TextAnchor::MiddleLeft;
  // Placed on the hints object itself, as CoinPops is, so both components go inactive together
  // with the hints.
  hints.AddComponent<WaveCoinsHint>().label = &label;
}

// Makes a fixed set of kCoinPops labels, each hidden and empty at first, and hands them to
// CoinPops, so showing a pop needs no new object.
void BuildCoinPops(MenuUi& ui, GameObject& hints) {
  auto& pops = hints.AddComponent<CoinPops>();
  for (int i = 0; i < BattleHintsSetup::kCoinPops; ++i) {
    platform::Text& label =
        ui.Label("Coin Pop " + std::to_string(i + 1), hints, {0.5f, 0.5f}, {0, 0}, {200, 60}, "", 48);
    label.color = kShot;
    label.gameObject().SetActive(false);
    pops.labels.push_back(&label);
  }
}

}  // namespace

// Wires the display in both directions: the pips read from the base, and the base gets the
// ReloadUI to drive. Calling it again for the same base replaces the base's reloadUI pointer but
// leaves the earlier display object in place.
void BattleHintsSetup::BuildShotDisplay(MenuUi& ui, GameObject& parent, Base& base) {
  GameObject& display = ui.Box("Base " + std::to_string(base.baseId.value) + " Shots", parent, {0.5f, 0.5f},
                               {0, 0}, {240, 130});
  auto& reload = display.AddComponent<ReloadUI>();
  auto& pips = display.AddComponent<ShotPips>();
  pips.base = &base;

  // Under the base, on the open ground in front of the screen's edge, so the
  // soldier standing on it hides none of it.
  GameObject& ring = ui.Box("Reload Ring", display, {0.5f, 0.5f}, {0, -112}, {64, 64});
  Picture(ui, "Reload Ring Back", ring, {0, 0}, {64, 64}, kShade, platform::sprites::kCircle);
  auto& fill = Picture(ui, "Reload Ring Fill", ring, {0, 0}, {52, 52}, kReload, platform::sprites::kCircle);
  // Type and method together make the disc fill as a sweep around its centre; starting at 0 shows
  // an empty ring before the first reload.
  fill.type = platform::ImageType::Filled;
  fill.fillMethod = platform::FillMethod::Radial360;
  fill.SetFillAmount(0.0f);
  reload.ReloadImageParent = &ring;
  reload.reloadImage = &fill;

  constexpr float kPipStep = 30.0f;
  // Centres the row. With six pips, left is -30 * 5 * 0.5 = -75, so the pips stand at -75, -45,
  // -15, 15, 45 and 75. Changing kShotPips keeps the row centred.
  const float left = -kPipStep * static_cast<float>(kShotPips - 1) * 0.5f;
  for (int i = 0; i < kShotPips; ++i) {
    const Vector2 at{left + kPipStep * static_cast<float>(i), -62};
    // A dim socket under each pip, so the row shows how many more fit.
    Picture(ui, "Shot Socket " + std::to_string(i + 1), display, at, {22, 22}, kShade, platform::sprites::kCircle);
    // Two units narrower than its socket on each side, so the socket stays visible as a rim. Order
    // in pips.pips runs from left to right.
    platform::Image& pip =
        Picture(ui, "Shot Pip " + std::to_string(i + 1), display, at, {18, 18}, kShot, platform::sprites::kCircle);
    pip.gameObject().SetActive(false);
    pips.pips.push_back(&pip.gameObject());
  }
  // Since -left is the last pip's position, the label's offset is 75 + 44 = 119, and it moves
  // along if the row grows.
  pips.overflow = &ui.Label("Shot Overflow", display, {0.5f, 0.5f}, {-left + 44, -62}, {70, 40}, "", 30);
  pips.overflow->color = kShot;

  // The whole display is switched off after its parts are wired; the ring and sockets keep their
  // own active state and appear with it.
  display.SetActive(false);
  base.reloadUI = &reload;
}

void BattleHintsSetup::Build(platform::Scene& scene, GameObject& progressCanvas, const BaseManager& bases) {
  MenuUi ui{scene};
  GameObject& hints = ui.Object("Battle Hints", progressCanvas);
  BuildBarricadeBar(ui, hints);
  for (Base* base : bases.bases) {
    // Empty registry entries are skipped. Bases added to the registry after this loop get no
    // display from here.
    if (base) BuildShotDisplay(ui, hints, *base);
  }
  BuildWaveCoins(ui, hints);
  BuildCoinPops(ui, hints);
  // Sits on the canvas and not on the hints object it controls, so hiding the hints does not
  // deactivate the component that has to show them again.
  progressCanvas.AddComponent<BattleHints>().hints = &hints;
}

}  // namespace game
