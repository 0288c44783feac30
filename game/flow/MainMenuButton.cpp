/*
 * Keeps a tab's look in step with the menu's page: the manager calls ShowSelected on a change, and
 * a tab that is enabled later asks the manager itself. Both write the same animator flag, through
 * the hash Awake fills in.
 */
#include "game/flow/MainMenuButton.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void MainMenuButton::Awake() {
  selectedHash = platform::Animator::StringToHash("Selected");
  if (!button) button = gameObject().GetComponent<platform::Button>();
}

void MainMenuButton::OnEnable() { StartRoutine(RefreshAtEndOfFrame()); }

void MainMenuButton::ShowSelected(bool selected) {
  if (activeState) activeState->SetActive(selected);
  if (inactiveState) inactiveState->SetActive(!selected);
  if (anim) anim->SetBool(selectedHash, selected);
}

// Waits a frame end so the manager has settled its page after a scene load.
platform::Routine MainMenuButton::RefreshAtEndOfFrame() {
  co_await platform::EndOfFrame{};
  if (!anim) co_return;
  if (!anim->enabled()) anim->SetEnabled(true);
  const MainMenuManager* manager = MainMenuManager::Instance;
  // Without a manager the tab falls back to its unselected look.
  anim->SetBool(selectedHash, manager && manager->currentPage == state);
}

}  // namespace game
