/*
 * Builds one buy-and-upgrade control for each base in the scene's BaseManager and wires it both
 * ways: the button calls the base's BuyBase, and the base receives the labels, icons and markers
 * it will update. The controls hang under a holder stretched over the page, and BaseButtons on
 * that holder places them afterwards. Order of creation matters within a control, because later
 * siblings are drawn over earlier ones.
 */
#include "game/bases/BaseButtonsSetup.h"

#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseButtons.h"
#include "game/bases/BaseManager.h"
#include "game/bases/DisableOnMoney.h"
#include "game/core/MenuState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
// Added on both sides, so the hint behind a 190 by 104 button measures 210 by 124 and shows 10
// units of rim all round.
constexpr Vector2 kHintMargin{10, 10};
// Two rows of 48 take 96 of the button's 104 units of height.
constexpr float kRowHeight = 48.0f;
constexpr float kIconSize = 34.0f;
constexpr int kFontSize = 40;
// The middle of the base's block.
constexpr platform::Vector3 kAnchorOnBase{0.0f, 0.4f, 0.0f};

constexpr Color kPanel{0.16f, 0.18f, 0.24f, 0.92f};
constexpr Color kGold{0.98f, 0.80f, 0.20f};
constexpr Color kLock{0.72f, 0.74f, 0.80f};
constexpr Color kMarker{0.9f, 0.2f, 0.2f};

GameObject& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = parent.scene().CreateObject(name, &parent.transform());
  auto& rect = object.AddComponent<platform::RectTransform>();
  // With both anchors on the same point the rect does not stretch with its parent, so sizeDelta is
  // its actual size.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

// Drawn only: presses go to the button under it.
platform::Image& Picture(GameObject& object, Color colour) {
  auto& image = object.AddComponent<platform::Image>();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

platform::Text& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  auto& text = Box(parent, name, {0.5f, 0.5f}, position, size).AddComponent<platform::Text>();
  text.fontSize = kFontSize;
  text.color = Color::white();
  return text;
}

// A padlock of two blocks: the shackle over the body.
GameObject& Lock(GameObject& parent, const std::string& name, float y) {
  GameObject& lock = Box(parent, name, {0.5f, 0.5f}, {0, y}, {kIconSize, kRowHeight});
  // The shackle spans 1 to 23 above the middle and the body -19 to 7, so they overlap by 6 units.
  // The body is made second and covers the shackle's lower end.
  Picture(Box(lock, name + " Shackle", {0.5f, 0.5f}, {0, 12}, {20, 22}), kLock);
  Picture(Box(lock, name + " Body", {0.5f, 0.5f}, {0, -6}, {kIconSize, 26}), kLock);
  return lock;
}

// The hint beside a locked base the wallet can buy, on the Upgrade page only.
void AddBuyHint(Base& base) {
  // The component sits on an object under the base, not on the hint it switches, so hiding the
  // hint does not disable the object that has to show it again.
  GameObject& owner = base.gameObject().scene().CreateObject("Buy Hint", &base.transform());
  auto& hint = owner.AddComponent<DisableOnMoney>();
  hint.baseToUnlock = &base;
  // Copied at this moment, so base.upgradeHint must already be set.
  hint.objectToEnable = base.upgradeHint;
  hint.showOnlyOnState = true;
  hint.state = static_cast<std::int32_t>(MenuState::PageState::UpgradeMenu);
}

BaseButtons::Control BuildControl(GameObject& parent, Base& base) {
  const std::string id = std::to_string(base.baseId.value);
  // Anchored at the holder's bottom-left corner, with a position of zero until BaseButtons moves
  // it over its base.
  GameObject& control = Box(parent, "Base Control " + id, {0.0f, 0.0f}, {0, 0}, kControlSize);

  // Under the button, so it shows as a golden rim around it.
  GameObject& hint = Box(control, "Base Buy Hint " + id, {0.5f, 0.5f}, {0, 0}, kControlSize + kHintMargin * 2.0f);
  Picture(hint, kGold);
  hint.SetActive(false);

  GameObject& buttonObject = Box(control, "Base Button " + id, {0.5f, 0.5f}, {0, 0}, kControlSize);
  auto& image = buttonObject.AddComponent<platform::Image>();
  image.color = kPanel;
  auto& button = buttonObject.AddComponent<platform::Button>();
  button.targetGraphic = &image;
  // The listener holds a reference to the base, so the base must outlive the button.
  button.onClick.AddListener([&base] { base.BuyBase(); });

  // The rows are centred at 24 above and 24 below the button's middle.
  const float topRow = kRowHeight * 0.5f;
  const float bottomRow = -kRowHeight * 0.5f;
  // The lock and the level label share the top row. Both start hidden, and the base gets them
  // below as unlockIcon and upgradeIcon.
  GameObject& lock = Lock(buttonObject, "Base Lock " + id, topRow);
  lock.SetActive(false);
  GameObject& level = Box(buttonObject, "Base Level " + id, {0.5f, 0.5f}, {0, topRow}, {kControlSize.x, kRowHeight});
  base.levelText = &Label(level, "Base Level Text " + id, {0, 0}, {kControlSize.x, kRowHeight});
  level.SetActive(false);

  // The coin's left edge stands 12 units inside the button: -95 + 12 + 17 puts its centre at -66.
  const float coinX = -kControlSize.x * 0.5f + 12.0f + kIconSize * 0.5f;
  Picture(Box(buttonObject, "Base Price Coin " + id, {0.5f, 0.5f}, {coinX, bottomRow}, {kIconSize, kIconSize}),
          kGold);
  // The price starts 6 units right of the coin, at -66 + 17 + 6 = -43, and runs to the button's
  // right edge at 95. That makes it 138 wide with its centre at 26.
  const float priceLeft = coinX + kIconSize * 0.5f + 6.0f;
  const float priceWidth = kControlSize.x * 0.5f - priceLeft;
  base.priceText = &Label(buttonObject, "Base Price " + id, {priceLeft + priceWidth * 0.5f, bottomRow},
                          {priceWidth, kRowHeight});
  base.priceText->alignment = platform::TextAnchor::MiddleLeft;

  // Hangs on the control's top right corner, made last so that it is drawn over the button.
  GameObject& marker = Box(control, "Base Upgrade Marker " + id, {1.0f, 1.0f}, {-6, -6}, {30, 30});
  Picture(marker, kMarker);
  marker.SetActive(false);

  // From here on the base shows and hides these parts itself. This must come before AddBuyHint,
  // which reads upgradeHint from the base.
  base.unlockIcon = &lock;
  base.upgradeIcon = &level;
  base.upgradeHint = &hint;
  base.upgradeAvailable = &marker;
  AddBuyHint(base);
  // The rect handed over is the whole control's, so moving it carries the hint, button and marker
  // along.
  return {&base, control.GetComponent<platform::RectTransform>(), &button};
}

}  // namespace

BaseButtons& BaseButtonsSetup::Build(GameObject& page, const platform::Camera& camera) {
  GameObject& holder = page.scene().CreateObject("Base Controls", &page.transform());
  auto& rect = holder.AddComponent<platform::RectTransform>();
  // Stretched from corner to corner with no extra size, the holder matches the page, so a
  // control's position counts from the page's bottom-left corner.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  auto& buttons = holder.AddComponent<BaseButtons>();
  buttons.camera = &camera;
  buttons.anchorOnBase = kAnchorOnBase;
  // Not awoken yet inside the build scope, so not yet BaseManager::Instance.
  if (const BaseManager* registry = page.scene().FindObjectOfType<BaseManager>(true)) {
    for (Base* base : registry->bases) {
      // Empty slots in the registry get no control. If the scene has no registry, the component is
      // returned with an empty list.
      if (base) buttons.controls.push_back(BuildControl(holder, *base));
    }
  }
  return buttons;
}

}  // namespace game
