/*
 * Puts the give-up dialog together in code: a dimming panel holding a card with the question and
 * two buttons, and a GiveUpConfirm on the panel's parent that handles every click. Build only
 * wires things up; freezing time and leaving the wave happen in GiveUpConfirm.
 */
#include "game/flow/GiveUpSetup.h"

#include "game/flow/GiveUpConfirm.h"
#include "game/presentation/MenuUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

GiveUpConfirm& GiveUpSetup::Build(MenuUi& ui, platform::GameObject& canvas, GameManager& gameManager,
                                  platform::Button& giveUpButton) {
  // The holder stays active, so the confirm outlives its hidden panel.
  platform::GameObject& holder = ui.Object("Give Up", canvas);
  // Over the whole screen, and it takes every press it covers.
  platform::GameObject& panel = ui.Object("Give Up Confirm", holder);
  panel.AddComponent<platform::Image>().color = {0.05f, 0.05f, 0.08f, 0.6f};
  platform::GameObject& card = ui.Box("Give Up Card", panel, {0.5f, 0.5f}, {0, 0}, {860, 520});
  card.AddComponent<platform::Image>().color = {0.16f, 0.18f, 0.24f, 0.97f};
  ui.Label("Give Up Question", card, {0.5f, 1.0f}, {0, -110}, {800, 120}, GiveUpConfirm::kQuestion, 64);
  platform::Button& resume =
      ui.Button("Give Up Resume", card, {0.5f, 0.0f}, {-200, 130}, {340, 140}, "Resume", {0.25f, 0.6f, 0.3f});
  platform::Button& giveUp =
      ui.Button("Give Up Leave", card, {0.5f, 0.0f}, {200, 130}, {340, 140}, "Give up", {0.7f, 0.2f, 0.2f});

  auto& confirm = holder.AddComponent<GiveUpConfirm>();
  confirm.panel = &panel;
  confirm.gameManager = &gameManager;
  // Hidden here directly, because GiveUpConfirm::Awake hides the panel only if the pointer is
  // already set when it runs.
  panel.SetActive(false);
  // The three listeners keep a reference to the component, so the holder has to live as long as
  // any of these buttons, the passed-in X included, can be clicked.
  giveUpButton.onClick.AddListener([&confirm] { confirm.Open(); });
  resume.onClick.AddListener([&confirm] { confirm.Resume(); });
  giveUp.onClick.AddListener([&confirm] { confirm.GiveUp(); });
  return confirm;
}

}  // namespace game
