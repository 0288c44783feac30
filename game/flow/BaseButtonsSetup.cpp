/*
 * Builds one on-screen control for each registered base and wires it both ways. Presses on the
 * button go to the base, and the base receives pointers to its price, level, lock, hint and marker
 * objects so that they can be updated later. Build gathers the finished controls in a BaseButtons
 * component together with the camera and the anchor point on the base. The controls keep
 * references to the bases, so the bases must outlive them.
 */
#include "game/flow/BaseButtonsSetup.h"

#include <string>
#include <string_view>

#include "game/bases/Base.h"
#include "game/bases/BaseButtons.h"
#include "game/bases/BaseManager.h"
#include "game/bases/DisableOnMoney.h"
#include "game/core/MenuState.h"
#include "game/presentation/MenuUi.h"
#include "game/presentation/PurchaseFeedback.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Canvas units. Neighbouring bases stand about 200 apart on screen, and
// the soldier on a base stands just above it, where a tap opens its robot
// menu: the control covers the base's own block and no more.
constexpr Vector2 kControlSize{190, 104};
// Added on each side, so the golden hint measures 210 by 124 behind the 190 by 104 button.
constexpr Vector2 kHintMargin{10, 10};
// Two rows take 96 of the control's 104 units of height; a taller row would spill over its edge.
constexpr float kRowHeight = 48.0f;
constexpr float kIconSize = 34.0f;
constexpr int kFontSize = 40;
// The middle of the base's block.
constexpr platform::Vector3 kAnchorOnBase{0.0f, 0.4f, 0.0f};

constexpr Color kPanel{0.16f, 0.18f, 0.24f, 0.92f};
constexpr Color kGold{0.98f, 0.80f, 0.20f};
constexpr Color kLock{0.72f, 0.74f, 0.80f};
constexpr Color kMarker{0.9f, 0.2f, 0.2f};

// A drawn shape only: presses go to the button under it.
platform::Image& Picture(GameObject& object, Color colour, std::string_view sprite) {
  auto& image = object.AddComponent<platform::Image>();
  image.color = colour;
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}

platform::Text& Label(MenuUi& ui, GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  // Text starts empty and is placed from the parent's centre, which is why callers pass offsets
  // from the middle.
  return ui.Label(name, parent, {0.5f, 0.5f}, position, size, "", kFontSize);
}

// The hint beside a locked base the wallet can buy, on the Upgrade page only.
void AddBuyHint(Base& base) {
  // The object hangs under the base, not under the page, and only steers the hint picture that
  // BuildControl made.
  GameObject& owner = base.gameObject().scene().CreateObject("Buy Hint", &base.transform());
  auto& hint = owner.AddComponent<DisableOnMoney>();
  hint.baseToUnlock = &base;
  hint.objectToEnable = base.upgradeHint;
  hint.showOnlyOnState = true;
  hint.state = static_cast<std::int32_t>(MenuState::PageState::UpgradeMenu);
}

// Makes the objects in drawing order, then stores them in the base. Lock, level, hint and marker
// start hidden, so nothing shows a state before one has been decided for that base.
BaseButtons::Control BuildControl(MenuUi& ui, GameObject& parent, Base& base) {
  const std::string id = std::to_string(base.baseId.value);
  GameObject& control = ui.Box("Base Control " + id, parent, {0.0f, 0.0f}, {0, 0}, kControlSize);

  // Under the button, so it shows as a golden rim around it.
  GameObject& hint =
      ui.Box("Base Buy Hint " + id, control, {0.5f, 0.5f}, {0, 0}, kControlSize + kHintMargin * 2.0f);
  Picture(hint, kGold, platform::sprites::kRounded);
  hint.SetActive(false);

  platform::Button& button = ui.BareButton("Base Button " + id, control, {0.5f, 0.5f}, {0, 0}, kControlSize, kPanel);
  // Captures the base by reference, so the base must exist for as long as the button can be
  // pressed.
  button.onClick.AddListener([&base] { base.BuyBase(); });
  GameObject& buttonObject = button.gameObject();

  // Row centres lie 24 above and 24 below the button's middle, so the two 48-unit rows meet
  // without overlapping. Lock and level share the upper row.
  const float topRow = kRowHeight * 0.5f;
  const float bottomRow = -kRowHeight * 0.5f;
  GameObject& lock = ui.Box("Base Lock " + id, buttonObject, {0.5f, 0.5f}, {0, topRow}, {kIconSize, kRowHeight});
  Picture(lock, kLock, platform::sprites::kLock);
  lock.SetActive(false);
  GameObject& level =
      ui.Box("Base Level " + id, buttonObject, {0.5f, 0.5f}, {0, topRow}, {kControlSize.x, kRowHeight});
  base.levelText = &Label(ui, level, "Base Level Text " + id, {0, 0}, {kControlSize.x, kRowHeight});
  level.SetActive(false);

  // Measured from the button's centre: -95 + 12 + 17 puts the coin's middle at -66, leaving 12
  // units between its edge and the button's left side.
  const float coinX = -kControlSize.x * 0.5f + 12.0f + kIconSize * 0.5f;
  Picture(ui.Box("Base Price Coin " + id, buttonObject, {0.5f, 0.5f}, {coinX, bottomRow}, {kIconSize, kIconSize}),
          kGold, platform::sprites::kCoin);
  const float priceLeft = coinX + kIconSize * 0.5f + 6.0f;
  // The price takes what is left of the row: it starts at -43 and runs to the right edge at 95, so
  // it is 138 wide with its middle at 26.
  const float priceWidth = kControlSize.x * 0.5f - priceLeft;
  base.priceText = &Label(ui, buttonObject, "Base Price " + id, {priceLeft + priceWidth * 0.5f, bottomRow},
                          {priceWidth, kRowHeight});
  base.priceText->alignment = platform::TextAnchor::MiddleLeft;
  // The price is passed as a function, so a price that changes after the build is still read
  // correctly. The feedback sits 102 above the button's centre, 50 past its top edge.
  PurchaseFeedback::Attach(ui, button, {0, kControlSize.y * 0.5f + 50.0f}, [&base] { return base.price; });

  // Anchored to the control's top right corner and made after the button, so it lies over it.
  GameObject& marker = ui.Box("Base Upgrade Marker " + id, control, {1.0f, 1.0f}, {-6, -6}, {30, 30});
  Picture(marker, kMarker, platform::sprites::kCircle);
  marker.SetActive(false);

  base.unlockIcon = &lock;
  base.upgradeIcon = &level;
  base.upgradeHint = &hint;
  base.upgradeAvailable = &marker;
  // Must follow the upgradeHint assignment above, because AddBuyHint copies that pointer.
  AddBuyHint(base);
  return {&base, control.GetComponent<platform::RectTransform>(), &button};
}

}  // namespace

BaseButtons& BaseButtonsSetup::Build(GameObject& page, const platform::Camera& camera) {
  GameObject& holder = page.scene().CreateObject("Base Controls", &page.transform());
  auto& rect = holder.AddComponent<platform::RectTransform>();
  // Anchors at both corners with no extra size make the holder fill the page, so the controls' {0,
  // 0} anchor is the page's bottom left corner.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  auto& buttons = holder.AddComponent<BaseButtons>();
  MenuUi ui{page.scene()};
  // Only the address is kept, so the camera must outlive the controls.
  buttons.camera = &camera;
  buttons.anchorOnBase = kAnchorOnBase;
  // Not awoken yet inside the build scope, so not yet BaseManager::Instance.
  if (const BaseManager* registry = page.scene().FindObjectOfType<BaseManager>(true)) {
    for (Base* base : registry->bases) {
      // Empty slots in the registry are skipped; without a registry the component is returned with
      // no controls.
      if (base) buttons.controls.push_back(BuildControl(ui, holder, *base));
    }
  }
  return buttons;
}

}  // namespace game
