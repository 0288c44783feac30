/*
 * Builds the objects of the first-run guide and wires them into one Tutorial component, which
 * receives pointers to the hints, hands and intro card made here. Small helpers make the pieces:
 * Shape gives a picture that ignores presses, Hand and Pointer build on it, Hint makes a captioned
 * box, and BuildIntroCard makes the opening card with its start button and animation. The stage
 * hints, intro card, pointers and field hand's image start hidden. The robot menu's two pointers
 * come last and go to that menu instead of to Tutorial, so the menu must already be in the scene.
 */
#include "game/flow/TutorialSetup.h"

#include <memory>
#include <string>

#include "game/bases/RobotMenuManager.h"
#include "game/bases/UpgradeBaseButton.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/Tutorial.h"
#include "game/flow/TutorialAnimationHelper.h"
#include "game/flow/TutorialCatalog.h"
#include "game/flow/TutorialWorldHand.h"
#include "game/presentation/MenuUi.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Vector2;

constexpr platform::Color kHandColour{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color kRingColour{0.98f, 0.74f, 0.18f};
constexpr platform::Color kPanel{0.16f, 0.18f, 0.24f, 0.95f};
constexpr float kStartClipSeconds = 0.3f;

// The intro's card waits, then plays its start once and says so at the end.
std::shared_ptr<const platform::AnimatorController> IntroController() {
  // Built on the first call and shared by later ones, as the definition holds nothing that belongs
  // to one card.
  static const auto controller = [] {
    platform::AnimatorController::Definition definition;
    definition.parameters = {{TutorialAnimationHelper::kStartTrigger, platform::AnimatorParameterType::Trigger, 0.0f}};
    // The finish event sits at 1.0, the end of the clip, not one second in: the clip lasts just
    // 0.3 seconds. Idle loops, so the card can wait for any length of time.
    definition.states = {
        {"Idle", {"Idle", 1.0f, true, {}}, 1.0f, {}, {}, {}},
        {"Start",
         {"Start", kStartClipSeconds, false, {{1.0f, TutorialAnimationHelper::kFinishedEvent}}},
         1.0f,
         {},
         {},
         {}}};
    // The sole transition. With none leading out of Start, the clip cannot be played again by a
    // second trigger, and its finish event is not repeated.
    definition.transitions = {{"Idle",
                               "Start",
                               {{platform::AnimatorConditionMode::If, TutorialAnimationHelper::kStartTrigger, 0.0f}}}};
    definition.entryState = "Idle";
    return platform::AnimatorController::Build(std::move(definition));
  }();
  return controller;
}

platform::Image& Shape(MenuUi& ui, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, std::string_view sprite, platform::Color colour) {
  auto& image = ui.Box(name, parent, anchor, position, size).AddComponent<platform::Image>();
  image.sprite = sprite;
  image.color = colour;
  // Pointers show where to press and never take the press themselves.
  image.raycastTarget = false;
  return image;
}

// A drawn hand whose fingertip is the object's pivot.
platform::Image& Hand(MenuUi& ui, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                      float size) {
  platform::Image& hand = Shape(ui, parent, name, anchor, position, {size, size}, platform::sprites::kHand, kHandColour);
  // With the pivot on the fingertip, the position given by the caller is the point being pressed,
  // and scaling the hand keeps the tip there. A centred pivot would put the middle of the drawing
  // on the target instead.
  hand.gameObject().GetComponent<platform::RectTransform>()->pivot = {platform::sprites::kHandTipX,
                                                                      platform::sprites::kHandTipY};
  return hand;
}

// A gold ring with the hand's fingertip in its middle: where to press.
GameObject& Pointer(MenuUi& ui, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position) {
  // The ring is also the pointer's root: the dark disc and the hand are its children, so moving or
  // hiding this one object carries all three.
  platform::Image& ring =
      Shape(ui, parent, name, anchor, position, {150, 150}, platform::sprites::kCircle, kRingColour);
  GameObject& pointer = ring.gameObject();
  // A dark disc of 110 over a gold one of 150 leaves a gold band (150 - 110) / 2 = 20 wide.
  Shape(ui, pointer, name + " Inside", {0.5f, 0.5f}, {0, 0}, {110, 110}, platform::sprites::kCircle,
        {0.10f, 0.11f, 0.15f});
  Hand(ui, pointer, name + " Hand", {0.5f, 0.5f}, {0, 0}, 130);
  pointer.SetActive(false);
  return pointer;
}

// The anchor is the middle of the parent's top edge, so y must be negative to bring the box down
// into view: -450 places it 450 below that edge.
platform::Text& Hint(MenuUi& ui, GameObject& parent, const std::string& name, float y, const std::string& text) {
  // Narrow enough to pass between the header's side controls.
  GameObject& box = ui.Box(name + " Box", parent, {0.5f, 1.0f}, {0, y}, {760, 110});
  auto& back = box.AddComponent<platform::Image>();
  back.color = kPanel;
  back.sprite = platform::sprites::kRounded;
  back.raycastTarget = false;
  return ui.Label(name, box, {0.5f, 0.5f}, {0, 0}, {730, 100}, text, 40);
}

TutorialAnimationHelper& BuildIntroCard(MenuUi& ui, GameObject& parent, Tutorial& tutorial) {
  // Over the whole screen, so the field waits for the start control.
  GameObject& card = ui.Object("Tutorial Intro", parent);
  // Unlike the hints and pointers, this image keeps its raycastTarget setting, because it is meant
  // to catch presses.
  card.AddComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
  GameObject& panel = ui.Box("Tutorial Intro Panel", card, {0.5f, 0.5f}, {0, 0}, {900, 620});
  auto& back = panel.AddComponent<platform::Image>();
  back.color = kPanel;
  back.sprite = platform::sprites::kRounded;
  ui.Label("Tutorial Intro Title", panel, {0.5f, 0.5f}, {0, 200}, {840, 100}, "Zombies are coming!", 68);
  ui.Label("Tutorial Intro Text", panel, {0.5f, 0.5f}, {0, 90}, {840, 80}, "Drag your soldier from its base", 46);
  ui.Label("Tutorial Intro Text 2", panel, {0.5f, 0.5f}, {0, 30}, {840, 80}, "toward them: it fires its shots", 46);
  platform::Button& start =
      ui.Button("Tutorial Start", panel, {0.5f, 0.5f}, {0, -170}, {480, 170}, "START", {0.22f, 0.68f, 0.31f});
  start.targetGraphic->sprite = platform::sprites::kRounded;
  auto& helper = card.AddComponent<TutorialAnimationHelper>();
  helper.anim = &card.AddComponent<platform::Animator>(IntroController());
  helper.tutorial = &tutorial;
  // The capture refers to the helper component itself, not to a local of this function, so it
  // stays valid after the return. The button sits under the card that holds the helper.
  start.onClick.AddListener([&helper] { helper.StartBattle(); });
  card.SetActive(false);
  return helper;
}

}  // namespace

void TutorialSetup::Build(MenuUi& ui, GameObject& canvas, MainMenuManager& menu, ConfigButton& settingsButton,
                          const TutorialCatalog& data) {
  GameObject& root = ui.scene.CreateObject("Tutorial");
  auto& tutorial = root.AddComponent<Tutorial>();
  // The addresses are kept, not copies, so the catalog, the menu and the settings button must
  // outlive this component.
  tutorial.data = &data;
  tutorial.mainMenuManager = &menu;
  tutorial.settingsButton = &settingsButton.transform();

  // Its pieces take no press they do not mean to, so the field and the
  // menus under them answer as usual.
  GameObject& layer = ui.Object("Tutorial Canvas", canvas);

  GameObject& gameplay = ui.Object("Gameplay Tutorial", layer);
  Hint(ui, gameplay, "Gameplay Tutorial Hint", -450, "Drag the soldier toward the zombies");
  gameplay.SetActive(false);
  tutorial.gameplayTutorial = &gameplay;
  GameObject& upgrade = ui.Object("Upgrade Tutorial", layer);
  Hint(ui, upgrade, "Upgrade Tutorial Hint", -380, "Tap your soldier to upgrade it");
  upgrade.SetActive(false);
  tutorial.upgradeTutorial = &upgrade;

  // The field's hand: drawn where the world point projects, fading and
  // swelling as it lets go.
  platform::Image& handImage = Hand(ui, layer, "Tutorial Hand Image", {0.5f, 0.5f}, {0, 0}, 150);
  handImage.gameObject().SetActive(false);
  // Placed under the guide's root and not the canvas, since its position is a point in the world;
  // the picture that represents it stays on the canvas layer.
  GameObject& hand = ui.scene.CreateObject("Tutorial Hand", &root.transform());
  hand.AddComponent<TutorialWorldHand>().image = handImage.gameObject().GetComponent<platform::RectTransform>();
  tutorial.tutorialHand = &hand;
  tutorial.tutorialHandImage = &handImage;

  // Over the Battle tab at first; moved onto the play button once there.
  GameObject& handRect = Pointer(ui, layer, "Tutorial Hand Rect", {0.5f, 0.0f}, {0, 200});
  tutorial.tutorialHandRect = handRect.GetComponent<platform::RectTransform>();

  // The helper sits on the card's outermost object, so its gameObject() is the whole card,
  // backdrop included. Moving the helper to a child would make introCard refer to that child
  // alone.
  tutorial.introCard = &BuildIntroCard(ui, layer, tutorial).gameObject();

  // Found by name, so the name must match the one the robot menu's object was created with. From
  // here on a missing piece just skips its pointer; everything Tutorial needs from this method is
  // already set.
  GameObject* robotMenuObject = ui.scene.Find("RobotMenuManager");
  RobotMenuManager* robotMenu = robotMenuObject ? robotMenuObject->GetComponent<RobotMenuManager>() : nullptr;
  if (!robotMenu) return;
  // No early return here: without an upgrade button, the close pointer below can still be made.
  if (robotMenu->upgradeBaseButton && robotMenu->upgradeBaseButton->upgradeButton) {
    // As a child of the button, the pointer follows it and disappears with it, while presses still
    // reach the button because the pointer's images ignore them.
    robotMenu->upgradeButtonHand = &Pointer(ui, robotMenu->upgradeBaseButton->upgradeButton->gameObject(),
                                            "Upgrade Button Hand", {0.5f, 1.0f}, {0, 40});
  }
  if (!robotMenu->menuPanel) return;
  if (platform::Transform* close = robotMenu->menuPanel->transform().Find("Robot Menu Close")) {
    robotMenu->closeButtonHand = &Pointer(ui, close->gameObject(), "Close Button Hand", {0.0f, 0.0f}, {0, 0});
  }
}

}  // namespace game
