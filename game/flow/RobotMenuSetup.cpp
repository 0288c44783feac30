#include "game/flow/RobotMenuSetup.h"

#include <array>
#include <string>

#include "game/bases/ButtonInteractableHandler.h"
#include "game/bases/PreviewCamera.h"
#include "game/bases/RobotCardMenu.h"
#include "game/bases/RobotMenuManager.h"
#include "game/bases/RobotStatsCard.h"
#include "game/bases/RobotStatsMenu.h"
#include "game/bases/UpgradeBaseButton.h"
#include "game/combat/RobotStats.h"
#include "game/presentation/MenuUi.h"
#include "game/presentation/PurchaseFeedback.h"
#include "game/bases/Base.h"
#include "game/presentation/CameraFrame.h"
#include "game/presentation/UnitModels.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using platform::GameObject;
using platform::Vector2;
using StatsType = RobotStatsCard::StatsType;

constexpr platform::Color kPanel{0.16f, 0.18f, 0.24f};
constexpr platform::Color kGreen{0.22f, 0.68f, 0.31f};
constexpr platform::Color kGold{0.98f, 0.80f, 0.20f};
constexpr platform::Color kBlue{0.25f, 0.50f, 0.90f};

constexpr platform::Color kStageColour{0.28f, 0.31f, 0.38f};

// The preview's share of the screen.
constexpr Vector2 kPreviewMin{0.04f, 0.56f};
constexpr Vector2 kPreviewMax{0.34f, 0.82f};
// Far from the field and the map, so neither shows behind the models: the
// preview's model stands here, each card's own a few steps along x.
constexpr platform::Vector3 kStage{-400.0f, 0.0f, 0.0f};
// Wide enough apart that a card's camera has its own model to itself: card 0 stands at x = -390,
// card 1 at -380.
constexpr float kPortraitSpacing = 10.0f;

constexpr int kCardColumns = 3;
constexpr Vector2 kCardSize{320, 320};
constexpr float kCardSpacingX = 345.0f;
constexpr float kCardSpacingY = 335.0f;
constexpr float kCardsTop = 900.0f;  // canvas units above the bottom
// The smallest text the menu uses: 12 px on a 360-pixel-wide phone.
constexpr int kSmallText = 36;

// Each number in its own unit: damage of one loaded shot (all its bullets),
// damage a second while firing, seconds between shots and per reload.
struct StatRow {
  StatsType type;
  const char* label;
  const char* format;
  const char* suffix;
};
constexpr std::array<StatRow, 7> kStatRows{{{StatsType::Damage, "Damage/shot", "F0", ""},
                                            {StatsType::DamagePerSecond, "Damage/s", "F0", ""},
                                            {StatsType::Health, "Health", "F0", ""},
                                            {StatsType::AttackSpeed, "Shot every", "F1", "s"},
                                            {StatsType::MovementSpeed, "Speed", "F0", ""},
                                            {StatsType::Range, "Range", "F0", ""},
                                            {StatsType::ReloadSpeed, "Reload", "F2", "s"}}};

// Hands the image back so a caller can go on to change it, as Highlight does to let presses
// through.
platform::Image& Rounded(GameObject& object, platform::Color colour) {
  auto& image = object.AddComponent<platform::Image>();
  image.color = colour;
  image.sprite = platform::sprites::kRounded;
  return image;
}

void Coin(MenuUi& ui, GameObject& parent, const std::string& name, Vector2 position) {
  auto& coin = ui.Box(name, parent, {0.5f, 0.5f}, position, {48, 48}).AddComponent<platform::Image>();
  coin.color = kGold;
  coin.sprite = platform::sprites::kCoin;
  // The coin lies on top of a button, so it must not take the press meant for it.
  coin.raycastTarget = false;
}

// A frame larger than the card by `grow` in total, so half of that shows on each side: 18 gives a
// rim of 9. It starts hidden, and the card keeps the pointer to show it by.
GameObject& Highlight(MenuUi& ui, GameObject& card, const std::string& name, platform::Color colour, float grow) {
  GameObject& frame = ui.Box(name, card, {0.5f, 0.5f}, {0, 0}, {kCardSize.x + grow, kCardSize.y + grow});
  Rounded(frame, colour).raycastTarget = false;
  frame.SetActive(false);
  return frame;
}

// A camera before a stage spot, looking back at the face of the model
// there, drawing into the screen box of `frame`.
platform::Camera& StageCamera(platform::Scene& scene, const std::string& name, platform::Vector3 spot,
                              GameObject& frame, float distance, float fieldOfView) {
  GameObject& object = scene.CreateObject(name);
  // Level with the figure's middle, so the whole of it fits the frame.
  object.transform().SetPosition(spot + platform::Vector3{0.0f, 1.15f, distance});
  // The camera stands in front of the model along +z, so it needs the half turn to look back at
  // it.
  object.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  auto& camera = object.AddComponent<platform::Camera>();
  camera.fieldOfView = fieldOfView;
  camera.depth = 2.0f;
  // Over the menu, clearing depth only: the frame's own picture stays
  // behind the model, greyed when the kind is out of reach.
  camera.overInterface = true;
  camera.clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
  auto& fit = object.AddComponent<CameraFrame>();
  fit.camera = &camera;
  // The frame must already have its rectangle; the camera's screen box is taken from it.
  fit.frame = frame.GetComponent<platform::RectTransform>();
  return camera;
}

void BuildPreview(MenuUi& ui, GameObject& menu) {
  GameObject& frame = ui.Object("Robot Preview Frame", menu, kPreviewMin, kPreviewMax);
  auto& backdrop = frame.AddComponent<platform::Image>();
  backdrop.color = kStageColour;
  backdrop.sprite = platform::sprites::kRounded;
  platform::Camera& camera = StageCamera(ui.scene, "Preview Camera", kStage, frame, 5.0f, 32.0f);
  // The same spot the camera was aimed at: a model placed elsewhere would be out of its view.
  camera.gameObject().AddComponent<PreviewCamera>().spawnPosition = kStage;
}

RobotStatsMenu& BuildStatsMenu(MenuUi& ui, GameObject& menu) {
  GameObject& panel = ui.Object("Robot Stats", menu, {0.36f, 0.50f}, {0.96f, kPreviewMax.y});
  Rounded(panel, kPanel);
  auto& stats = panel.AddComponent<RobotStatsMenu>();
  // No level line: a robot kind has no levels the player can buy.
  stats.nameText = &ui.Label("Robot Name", panel, {0.5f, 1.0f}, {0, -45}, {600, 70}, "", 52);
  stats.descriptionText =
      &ui.Label("Robot Description", panel, {0.5f, 1.0f}, {0, -150}, {600, 130}, "", kSmallText);
  stats.descriptionText->color = {0.8f, 0.82f, 0.88f};
  // Label, value and (for the reload) the upgrade's gain, in columns whose
  // widest words ("Damage/shot", "Long distance") still fit.
  for (std::size_t i = 0; i < kStatRows.size(); ++i) {
    const float y = -255.0f - 46.0f * static_cast<float>(i);
    GameObject& row = ui.Box(std::string("Stat ") + kStatRows[i].label, panel, {0.5f, 1.0f}, {0, y}, {620, 46});
    ui.Label(row.name() + " Label", row, {0.0f, 0.5f}, {140, 0}, {260, 46}, kStatRows[i].label, kSmallText)
        .alignment = platform::TextAnchor::MiddleLeft;
    auto& card = row.AddComponent<RobotStatsCard>();
    card.statsType = kStatRows[i].type;
    card.format = kStatRows[i].format;
    card.suffix = kStatRows[i].suffix;
    if (card.statsType == StatsType::ReloadSpeed) stats.upgradeAnimator = &row.transform();
    card.currentAmountText =
        &ui.Label(row.name() + " Value", row, {0.0f, 0.5f}, {435, 0}, {310, 46}, "", kSmallText);
    card.currentAmountText->alignment = platform::TextAnchor::MiddleLeft;
    card.upgradeAmountText = &ui.Label(row.name() + " Gain", row, {1.0f, 0.5f}, {-80, 0}, {150, 46}, "", kSmallText);
    card.upgradeAmountText->alignment = platform::TextAnchor::MiddleRight;
    card.upgradeAmountText->color = {0.4f, 0.9f, 0.45f};
    stats.robotStatsCards.push_back(&card);
  }
  return stats;
}

// The kind's own model, away on the stage, seen through the card picture.
void BuildPortrait(platform::Scene& scene, GameObject& picture, int index, RobotKinds::RobotType kind) {
  // The index is raised by one because the unshifted stage spot belongs to the preview's model.
  const platform::Vector3 spot = kStage + platform::Vector3{kPortraitSpacing * static_cast<float>(index + 1), 0, 0};
  GameObject& model = scene.CreateObject(picture.name() + " Model");
  model.transform().SetPosition(spot);
  UnitModels::BuildRobotModel(model, kind);
  StageCamera(scene, picture.name() + " Camera", spot, picture, 4.0f, 30.0f);
}

RobotCardMenu& BuildCard(MenuUi& ui, GameObject& menu, int index, RobotKinds::RobotType kind) {
  const platform::Color tint = UnitModels::RobotColor(kind);
  const int column = index % kCardColumns;
  const int line = index / kCardColumns;
  const Vector2 at{(static_cast<float>(column) - (kCardColumns - 1) / 2.0f) * kCardSpacingX,
                   kCardsTop - kCardSize.y / 2.0f - kCardSpacingY * static_cast<float>(line)};
  GameObject& object = ui.scene.CreateObject("Robot Card " + std::to_string(index + 1), &menu.transform());
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
  rect.anchoredPosition = at;
  rect.sizeDelta = kCardSize;
  auto& card = object.AddComponent<RobotCardMenu>();
  card.selectHighlight = &Highlight(ui, object, object.name() + " Highlight", {1.0f, 1.0f, 1.0f, 0.9f}, 18);
  card.assignedHighlight = &Highlight(ui, object, object.name() + " Assigned", kGreen, 10);
  GameObject& back = ui.Object(object.name() + " Back", object);
  Rounded(back, kPanel);

  // The picture highlights the kind; a press on it shows the kind's stats.
  platform::Button& picture =
      ui.BareButton(object.name() + " Picture", object, {0.5f, 1.0f}, {0, -70}, {280, 110}, tint);
  picture.onClick.AddListener([&card] { card.PreSelectCard(); });
  auto& handler = picture.gameObject().AddComponent<ButtonInteractableHandler>();
  handler.targetImage = picture.gameObject().GetComponent<platform::Image>();
  card.robotImage = &handler;
  BuildPortrait(ui.scene, picture.gameObject(), index, kind);
  card.cardImageAnimator = &picture.transform();
  // Two lines for the long names ("SUB-MACHINE GUN").
  card.levelText = &ui.Label(object.name() + " Name", object, {0.5f, 1.0f}, {0, -175}, {300, 90}, "", kSmallText);

  GameObject& buyArea = ui.Object(object.name() + " Buy Area", object, {0, 0}, {1, 0.3f});
  card.buyUpgradeMenu = &buyArea;
  platform::Button& buy = ui.BareButton(object.name() + " Buy", buyArea, {0.5f, 0.5f}, {0, 0}, {280, 76}, kGreen);
  card.buyButton = &buy;
  Coin(ui, buy.gameObject(), object.name() + " Coin", {-96, 0});
  card.priceText = &ui.Label(object.name() + " Price", buy.gameObject(), {0.5f, 0.5f}, {24, 0}, {200, 76}, "", 40);
  PurchaseFeedback::Attach(ui, buy, {0, 80}, [&card] { return card.robotStats ? card.robotStats->GetPrice() : 0; });
  platform::Button& select =
      ui.BareButton(object.name() + " Assign", buyArea, {0.5f, 0.5f}, {0, 0}, {280, 76}, kBlue);
  card.selectButton = &select;
  card.selectButtonText = &ui.Label(object.name() + " Assign Label", select.gameObject(), {0.5f, 0.5f}, {0, 0},
                                    {280, 76}, RobotCardMenu::kDefaultSelectText, 40);
  select.gameObject().SetActive(false);
  return card;
}

UpgradeBaseButton& BuildUpgradeBaseButton(MenuUi& ui, GameObject& menu) {
  GameObject& bar = ui.Box("Base Upgrade", menu, {0.5f, 0.0f}, {0, 150}, {900, 140});
  Rounded(bar, kPanel);
  auto& control = bar.AddComponent<UpgradeBaseButton>();
  control.levelText = &ui.Label("Base Upgrade Level", bar, {0.0f, 0.5f}, {200, 0}, {340, 100}, "Level 1", 48);
  platform::Button& button = ui.BareButton("Base Upgrade Button", bar, {1.0f, 0.5f}, {-220, 0}, {400, 110}, kGreen);
  control.upgradeButton = &button;
  ui.Label("Base Upgrade Caption", button.gameObject(), {0.5f, 0.5f}, {-70, 0}, {200, 110}, "UPGRADE", 36);
  Coin(ui, button.gameObject(), "Base Upgrade Coin", {60, 0});
  control.priceText = &ui.Label("Base Upgrade Price", button.gameObject(), {1.0f, 0.5f}, {-60, 0}, {110, 110}, "", 40);
  PurchaseFeedback::Attach(ui, button, {0, 100}, [] {
    return Base::currentSelectedBase ? Base::currentSelectedBase->CalculatePrice() : 0;
  });
  return control;
}

}  // namespace

// Makes one card per entry of `robots`, in that order. The entries are used without a check, so
// none may be null; an empty list gives a menu without cards.
RobotMenuManager& RobotMenuSetup::Build(MenuUi& ui, GameObject& canvas, const std::vector<const RobotStats*>& robots) {
  // Over everything else, and it takes every press it covers: the tabs are
  // refused while it is open, so its close control is the way back.
  GameObject& menu = ui.Object("RobotMenu", canvas);
  menu.AddComponent<platform::Image>().color = {0.1f, 0.1f, 0.14f, 0.97f};
  // On an object of its own, outside the panel, so hiding the panel does not switch the manager
  // off.
  auto& manager = ui.scene.CreateObject("RobotMenuManager").AddComponent<RobotMenuManager>();
  manager.menuPanel = &menu;
  manager.baseTitle = &ui.Label("Robot Menu Title", menu, {0.5f, 1.0f}, {0, -220}, {900, 120}, "Base", 72);
  platform::Button& close =
      ui.BareButton("Robot Menu Close", menu, {1.0f, 1.0f}, {-140, -120}, {200, 120}, {0.7f, 0.2f, 0.2f});
  auto& cross = ui.Box("Robot Menu Close Icon", close.gameObject(), {0.5f, 0.5f}, {0, 0}, {80, 80})
                    .AddComponent<platform::Image>();
  cross.sprite = platform::sprites::kClose;
  // Lets a press on the cross reach the close button beneath it.
  cross.raycastTarget = false;
  close.onClick.AddListener([&manager] { manager.CloseMenu(); });
  manager.closeButton = &close;

  BuildPreview(ui, menu);
  manager.robotStatsMenu = &BuildStatsMenu(ui, menu);
  for (std::size_t i = 0; i < robots.size(); ++i) {
    // A robot's position in the list is also its card's position in robotCardMenu.
    manager.robotCardMenu.push_back(&BuildCard(ui, menu, static_cast<int>(i), robots[i]->type));
  }
  manager.upgradeBaseButton = &BuildUpgradeBaseButton(ui, menu);
  // Hidden only once everything is in place, so the menu is complete when first opened.
  menu.SetActive(false);
  return manager;
}

}  // namespace game
