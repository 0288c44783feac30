/*
 * Runs the main menu as a small state machine whose single entry is SetPageState. Awake wires the
 * tab buttons to it, Start opens the battle page, and other code may call it too. A change starts
 * the camera slide, records and announces the page, swaps the panels and then repaints the tabs.
 * The slide runs on over later frames, so the page has already changed while the view is still
 * moving.
 */
#include "game/flow/MainMenuManager.h"

#include "game/bases/RobotMenuManager.h"
#include "game/flow/MainMenuButton.h"
#include "game/flow/MapManager.h"
#include "game/presentation/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

void SetActive(platform::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

void OpenWorldMap() {
  if (MapManager::Instance) MapManager::Instance->OpenMenu();
}

void CloseWorldMap() {
  if (MapManager::Instance) MapManager::Instance->CloseMenu();
}

}  // namespace

void MainMenuManager::Awake() {
  Instance = this;
  Current = this;
  MoveInHash = platform::Animator::StringToHash("MoveIn");
  MoveOutHash = platform::Animator::StringToHash("MoveOut");
  for (MainMenuButton* tab : menuButtons) {
    if (!tab || !tab->button) continue;
    // Copied out so the listener holds the page itself and not the loop's tab pointer.
    const PageState state = tab->state;
    tab->button->onClick.RemoveAllListeners();
    tab->button->onClick.AddListener([this, state] { SetPageState(state); });
    tab->button->onClick.AddListener([] { SoundManager::Click(); });
  }
}

void MainMenuManager::Start() { SetPageState(PageState::Battle); }

void MainMenuManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (Current == this) Current = nullptr;
}

void MainMenuManager::SetPageState(PageState btnState) {
  // While stayOnMenu is set, calls from code are dropped as well as presses, so it has to be
  // cleared before asking for another page. Dropping a repeat of the current page keeps the event
  // to real changes.
  if (stayOnMenu || btnState == currentPage || RobotMenuManager::IsAnyMenuOpen()) return;

  // Battle and upgrade share the main camera's view, so a change between them slides nothing.
  if (currentPage == PageState::MapMenu) StartRoutine(SlideCameras(false));
  if (btnState == PageState::MapMenu) StartRoutine(SlideCameras(true));

  // Set before the event, so a listener that reads currentPage finds the new page. The panels are
  // still the old ones at that moment.
  currentPage = btnState;
  OnStateChanged.Raise(btnState);

  switch (btnState) {
    case PageState::MapMenu:
      SetActive(upgradeMenu, false);
      SetActive(battleMenu, false);
      OpenWorldMap();
      SetActive(mapMenu, true);
      break;
    case PageState::UpgradeMenu:
      SetActive(mapMenu, false);
      SetActive(battleMenu, false);
      CloseWorldMap();
      SetActive(upgradeMenu, true);
      break;
    case PageState::Battle:
      SetActive(mapMenu, false);
      SetActive(upgradeMenu, false);
      SetActive(battleMenu, true);
      CloseWorldMap();
      break;
    case PageState::None:
      break;
  }

  for (MainMenuButton* tab : menuButtons) {
    if (tab) tab->ShowSelected(tab->state == btnState);
  }
}

void MainMenuManager::ActivateMenu(bool value) {
  if (anim) anim->SetTrigger(value ? MoveInHash : MoveOutHash);
}

// Shrinks the menu to nothing instead of deactivating it, so its objects stay active and their
// routines run on.
void MainMenuManager::HideMenu() {
  if (menuParent) menuParent->SetLocalScale(platform::Vector3::zero());
}

void MainMenuManager::UnhideMenu() {
  if (menuParent) menuParent->SetLocalScale(platform::Vector3::one());
}

void MainMenuManager::SetMapMenu(bool value) { StartRoutine(SlideCameras(value)); }

// Moves the two viewports side by side, in screen widths: main from 0 to -1 and map from 1 to 0 on
// the way to the map. Starting from the current x lets a slide set off from wherever the cameras
// are. From rest, 0.1 s of the 0.25 s gives t = 0.4, so main is at -0.4 and map at 0.6.
platform::Routine MainMenuManager::SlideCameras(bool towardsMap) {
  if (!mainCamera || !mapCamera) co_return;
  const float mainStart = mainCamera->rect().x;
  const float mapStart = mapCamera->rect().x;
  const float mainEnd = towardsMap ? -1.0f : 0.0f;
  const float mapEnd = towardsMap ? 0.0f : 1.0f;

  const auto setX = [](platform::Camera& camera, float x) {
    platform::Rect rect = camera.rect();
    rect.x = x;
    camera.SetRect(rect);
  };

  float elapsed = 0.0f;
  while (elapsed < kCameraSlideSeconds) {
    elapsed += platform::Time::deltaTime();
    const float t = platform::Mathf::Clamp01(elapsed / kCameraSlideSeconds);
    setX(*mainCamera, mainStart + (mainEnd - mainStart) * t);
    setX(*mapCamera, mapStart + (mapEnd - mapStart) * t);
    co_await platform::NextFrame{};
  }
  setX(*mainCamera, mainEnd);
  setX(*mapCamera, mapEnd);
}

}  // namespace game
