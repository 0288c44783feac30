#include "app/SimShopper.h"

#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseButtons.h"
#include "game/economy/Player.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

using Page = game::MainMenuManager::PageState;

// What a press costs now. The controls grey out what the wallet cannot
// cover, so a control that can be pressed is an affordable one.
struct Offer {
  const platform::Button* button = nullptr;
  float price = 0.0f;
};

bool Pressable(const platform::Button* button) {
  return button && button->interactable() && button->isActiveAndEnabled();
}

}  // namespace

int SimShopper::Shop() {
  const game::GameManager* gameManager = game::GameManager::Instance;
  if (!gameManager || !gameManager->gameOver) return 0;
  WaitForTheMenu();
  if (!OpenTab(Page::UpgradeMenu)) return 0;
  int bought = 0;
  for (int press = 0; press < kMostPresses; ++press) {
    const platform::Button* button = Cheapest();
    if (!button) break;
    const float before = game::Player::Instance->money;
    Press(*button);
    if (!(game::Player::Instance->money < before)) break;
    ++bought;
  }
  OpenTab(Page::Battle);
  return bought;
}

// Back from a wave the menu slides in from below the screen; a person waits
// for it to stop before pressing anything on it.
void SimShopper::WaitForTheMenu() {
  const game::MainMenuManager* menu = game::MainMenuManager::Instance;
  const auto* rect = menu && menu->menuParent ? menu->menuParent->gameObject().GetComponent<platform::RectTransform>()
                                              : nullptr;
  if (!rect) return;
  int still = 0;
  for (int frame = 0; frame < kSettleFrames && still < 2; ++frame) {
    const platform::Vector2 before = rect->anchoredPosition;
    clock_.Frames(1);
    still = rect->anchoredPosition == before ? still + 1 : 0;
  }
}

bool SimShopper::OpenTab(Page page) {
  game::MainMenuManager* menu = game::MainMenuManager::Instance;
  if (!menu) return false;
  for (const game::MainMenuButton* tab : menu->menuButtons) {
    if (tab && tab->state == page && tab->button) Press(*tab->button);
  }
  for (int frame = 0; frame < kTabFrames && menu->currentPage != page; ++frame) clock_.Frames(1);
  // One more, so the page's controls have placed and priced themselves.
  clock_.Frames(1);
  return menu->currentPage == page;
}

// Down on the middle of the button, up there on the next frame: a click.
void SimShopper::Press(const platform::Button& button) {
  const auto* rect = button.gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return;
  const platform::Vector2 at = rect->ScreenRect().center();
  input_.PointerDown(at);
  clock_.Frames(1);
  input_.PointerUp(at);
  clock_.Frames(2);
}

const platform::Button* SimShopper::Cheapest() const {
  Offer best;
  const auto consider = [&best](const platform::Button* button, float price) {
    if (Pressable(button) && (!best.button || price < best.price)) best = {button, price};
  };
  if (const game::BaseBarricada* barricade = game::BaseBarricada::Instance) {
    consider(barricade->upgradeButton, barricade->Price());
  }
  if (const auto* controls = world_.scene().FindObjectOfType<game::BaseButtons>()) {
    for (const game::BaseButtons::Control& control : controls->controls) {
      if (control.base) consider(control.button, static_cast<float>(control.base->price));
    }
  }
  return best.button;
}

}  // namespace app
