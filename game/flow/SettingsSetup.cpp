/*
 * Builds the settings overlay, the corner button that opens it and the fast-forward button, and
 * connects their controls to the components that act on them. Build makes the containers and
 * components first, then hands them to BuildRows, which fills the panel from the top and stores
 * pointers to the controls in SettingsMenu, QualitySwitcher and TextSizeSetting. Components that
 * must work while the panel is closed sit on the managers or on the corner button, outside the
 * overlay. The listeners hold references to these components, so a component has to live as long
 * as the control that calls it.
 */
#include "game/flow/SettingsSetup.h"

#include <string>

#include "game/core/KeptComponent.h"
#include "game/economy/PlaytimeTracker.h"
#include "game/flow/ConfigButton.h"
#include "game/flow/Configbtn.h"
#include "game/flow/FrameRateLimiter.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/PlayerSettings.h"
#include "game/flow/QualitySwitcher.h"
#include "game/flow/SettingsMenu.h"
#include "game/flow/SoundButton.h"
#include "game/flow/TextSizeSetting.h"
#include "game/flow/ToggleButton.h"
#include "game/flow/ToggleHelper.h"
#include "game/presentation/MenuUi.h"
#include "game/services/GdprConsentSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

const Color kPanel{0.16f, 0.18f, 0.24f, 0.97f};
const Color kButton{0.22f, 0.25f, 0.32f};
const Color kGold{0.98f, 0.80f, 0.20f};
const Color kGreen{0.22f, 0.68f, 0.31f};
const Color kRed{0.75f, 0.22f, 0.20f};
// Leaves 80 of the panel's 940 units free, 40 on either side of a centred row.
constexpr float kRowWidth = 860.0f;
// Thirteen rows and the close key above the panel's lower lip.
constexpr float kRowHeight = 100.0f;

// The image keeps its default press handling, so a caller that lays one over a button turns
// raycastTarget off itself.
void Rounded(GameObject& object, Color colour) {
  auto& image = object.AddComponent<platform::Image>();
  image.color = colour;
  image.sprite = platform::sprites::kRounded;
}

// The panel's own pieces on top of the scene's interface maker.
struct Layout : MenuUi {
  // A plain coloured rectangle at an offset from its parent's middle. It ignores presses, so the
  // bars and knobs drawn on the corner button don't take the press from it.
  GameObject& Block(const std::string& name, GameObject& parent, Vector2 position, Vector2 size, Color colour) {
    GameObject& object = Box(name, parent, {0.5f, 0.5f}, position, size);
    auto& image = object.AddComponent<platform::Image>();
    image.color = colour;
    image.raycastTarget = false;
    return object;
  }

  // A row of the panel, from the top; its caption on the left.
  GameObject& Row(const std::string& name, GameObject& panel, int index, const std::string& caption) {
    // Index 0 is placed 90 units below the panel's top and each further row 100 lower: the close
    // row, index 12, lands at -90 - 1200 = -1290 in a panel 1480 high. A further row moves the
    // close key down to -1390, so check the panel's height when adding one.
    GameObject& row = Box(name, panel, {0.5f, 1.0f}, {0, -90.0f - kRowHeight * static_cast<float>(index)},
                          {kRowWidth, kRowHeight});
    // Rows that bring their own centred content, such as the title and the version, pass an empty
    // caption and get no label.
    if (!caption.empty()) {
      Label(name + " Caption", row, {0.0f, 0.5f}, {170, 0}, {320, 90}, caption, 48).alignment =
          platform::TextAnchor::MiddleLeft;
    }
    return row;
  }

  // Hung from the row's right edge, which leaves the left side to the caption.
  platform::Slider& Slider(const std::string& name, GameObject& row) {
    GameObject& object = Box(name, row, {1.0f, 0.5f}, {-250, 0}, {460, 70});
    return object.AddComponent<platform::Slider>();
  }
};

// The corner button's looks: three slider bars between waves, the two
// bars of a pause sign during one.
void BuildButtonLooks(Layout& ui, GameObject& button, PauseMenu& pause) {
  // The two looks are separate children of the one button, so switching between them means
  // activating one object and deactivating the other; the button and its listener stay untouched.
  GameObject& settings = ui.Object("Settings Look", button);
  for (int i = 0; i < 3; ++i) {
    // Gives heights 26, 0 and -26, while the knobs step from -20 through 0 to 20, so they run
    // diagonally across the bars. A knob is made after its bar and so lies on top of it.
    const float y = 26.0f - 26.0f * static_cast<float>(i);
    ui.Block("Settings Bar " + std::to_string(i + 1), settings, {0, y}, {70, 10}, Color::white());
    ui.Block("Settings Knob " + std::to_string(i + 1), settings, {-20.0f + 20.0f * static_cast<float>(i), y},
             {16, 24}, kGold);
  }
  GameObject& paused = ui.Object("Pause Look", button);
  ui.Block("Pause Bar Left", paused, {-14, 0}, {18, 64}, Color::white());
  ui.Block("Pause Bar Right", paused, {14, 0}, {18, 64}, Color::white());
  // The settings look is the one showing at the start; PauseMenu receives both objects below.
  paused.SetActive(false);
  pause.configuration = &settings;
  pause.pauseButton = &paused;
}

// Beside a switch while it is off: a plain word, not a red mark that reads
// as an error.
GameObject& OffWord(Layout& ui, GameObject& row, const std::string& name) {
  // Sits at -190 from the right edge, left of the switch at -70. The object is returned instead of
  // the text because ToggleHelper takes an object to show or hide.
  platform::Text& word = ui.Label(name, row, {1.0f, 0.5f}, {-190, 0}, {120, 90}, "Off", 44);
  word.color = {0.62f, 0.65f, 0.72f};
  word.alignment = platform::TextAnchor::MiddleRight;
  return word.gameObject();
}

// One option of a pair, placed x units from the row's middle. The name serves as object name and
// as visible label, so changing it changes what the player reads. Which option is marked isn't
// decided here: the caller hands the returned ToggleButton to the setting that owns the pair.
ToggleButton& Choice(Layout& ui, GameObject& row, const std::string& name, float x) {
  platform::Button& button = ui.BareButton(name, row, {0.5f, 0.5f}, {x, 0}, {250, 96}, kButton);
  // Created before the label, so the gold marker covers the button's own colour and the text stays
  // readable on top.
  GameObject& marker = ui.Object(name + " Selected", button.gameObject());
  Rounded(marker, kGold);
  marker.GetComponent<platform::Image>()->raycastTarget = false;
  ui.Label(name + " Label", button.gameObject(), {0.5f, 0.5f}, {0, 0}, {250, 96}, name, 40);
  auto& choice = button.gameObject().AddComponent<ToggleButton>();
  choice.button = &button;
  choice.isSelected = &marker;
  return choice;
}

// Rows top to bottom; each appears a moment after the one above it.
void BuildRows(Layout& ui, GameObject& panel, SettingsMenu& menu, QualitySwitcher& quality, ConfigButton& config,
               GameObject& managers) {
  // Counts up with each Row call, so the order of the calls is the order on screen. Moving a block
  // moves its row, and the rows after it shift without further edits.
  int index = 0;
  GameObject& title = ui.Row("Settings Title", panel, index++, "");
  ui.Label("Settings Title Text", title, {0.5f, 0.5f}, {0, 0}, {kRowWidth, 100}, "Settings", 72);

  GameObject& music = ui.Row("Music Row", panel, index++, "Music");
  menu.musicSlider = &ui.Slider("Music Slider", music);
  // The capture refers to the SettingsMenu component itself, not to this function's parameter, so
  // it stays valid after the building is done.
  menu.musicSlider->onValueChanged.AddListener([&menu](float value) { menu.MusicChanged(value); });

  GameObject& sound = ui.Row("Sound Row", panel, index++, "Sound");
  menu.soundSlider = &ui.Slider("Sound Slider", sound);
  menu.soundSlider->onValueChanged.AddListener([&menu](float value) { menu.SoundChanged(value); });

  GameObject& vibration = ui.Row("Vibration Row", panel, index++, "Vibration");
  GameObject& toggleObject = ui.Box("Vibration Toggle", vibration, {1.0f, 0.5f}, {-70, 0}, {90, 90});
  menu.vibrationToggle = &toggleObject.AddComponent<platform::Toggle>();
  menu.vibrationToggle->onValueChanged.AddListener([&menu](bool on) { menu.VibrationChanged(on); });
  GameObject& offMark = OffWord(ui, vibration, "Vibration Off");
  auto& helper = vibration.AddComponent<ToggleHelper>();
  // SettingsMenu passes the helper the negated switch value, so the word shows while vibration is
  // off. The hints and motion rows follow the same pattern.
  helper.objectsToToggle = &offMark;
  menu.toggleHelper = &helper;

  GameObject& mute = ui.Row("All Sound Row", panel, index++, "All sound");
  platform::Button& muteButton = ui.BareButton("All Sound Button", mute, {0.5f, 0.5f}, {280, 0}, {220, 96}, kButton);
  auto& soundButton = muteButton.gameObject().AddComponent<SoundButton>();
  // The ON and OFF faces both fill the button and ignore presses, so whichever one is showing, the
  // press reaches the button below.
  GameObject& on = ui.Object("All Sound On", muteButton.gameObject());
  Rounded(on, kGreen);
  on.GetComponent<platform::Image>()->raycastTarget = false;
  ui.Label("All Sound On Label", on, {0.5f, 0.5f}, {0, 0}, {220, 96}, "ON", 48);
  GameObject& off = ui.Object("All Sound Off", muteButton.gameObject());
  Rounded(off, kRed);
  off.GetComponent<platform::Image>()->raycastTarget = false;
  ui.Label("All Sound Off Label", off, {0.5f, 0.5f}, {0, 0}, {220, 96}, "OFF", 48);
  soundButton.activeObject = &on;
  soundButton.disableObject = &off;
  muteButton.onClick.AddListener([&soundButton] {
    // The game's sound is changed first and the button's face second; without a GameManager the
    // first step is skipped and Toggle still runs.
    if (GameManager::Instance) GameManager::Instance->ChangeSound();
    soundButton.Toggle();
  });

  GameObject& graphics = ui.Row("Graphics Row", panel, index++, "Graphics");
  // The offsets 20 and 300 put the two 250-wide buttons 280 apart, a gap of 30, and keep them
  // clear of the caption on the left. The text size pair uses the same places.
  quality.performantButton = &Choice(ui, graphics, std::string(QualitySwitcher::kPerformant), 20);
  quality.balancedButton = &Choice(ui, graphics, std::string(QualitySwitcher::kBalanced), 300);

  GameObject& hints = ui.Row("Battle Hints Row", panel, index++, "Battle hints");
  GameObject& hintsObject = ui.Box("Battle Hints Toggle", hints, {1.0f, 0.5f}, {-70, 0}, {90, 90});
  menu.hintsToggle = &hintsObject.AddComponent<platform::Toggle>();
  menu.hintsToggle->onValueChanged.AddListener([&menu](bool on) { menu.HintsChanged(on); });
  GameObject& hintsOff = OffWord(ui, hints, "Battle Hints Off");
  auto& hintsHelper = hints.AddComponent<ToggleHelper>();
  hintsHelper.objectsToToggle = &hintsOff;
  menu.hintsHelper = &hintsHelper;

  GameObject& motion = ui.Row("Reduce Motion Row", panel, index++, "Reduce motion");
  GameObject& motionObject = ui.Box("Reduce Motion Toggle", motion, {1.0f, 0.5f}, {-70, 0}, {90, 90});
  menu.reduceMotionToggle = &motionObject.AddComponent<platform::Toggle>();
  menu.reduceMotionToggle->onValueChanged.AddListener([&menu](bool on) { menu.ReduceMotionChanged(on); });
  GameObject& motionOff = OffWord(ui, motion, "Reduce Motion Off");
  auto& motionHelper = motion.AddComponent<ToggleHelper>();
  motionHelper.objectsToToggle = &motionOff;
  menu.motionHelper = &motionHelper;

  GameObject& textSize = ui.Row("Text Size Row", panel, index++, "Text size");
  // On the managers, which are awake from the start: the stored size
  // applies before the panel first opens.
  auto& sizes = managers.AddComponent<TextSizeSetting>();
  // Both pointers are set before the listeners below are added, since those reach the platform
  // button through them. Choose takes true for large text and false for normal.
  sizes.normalButton = &Choice(ui, textSize, "Normal", 20);
  sizes.largeButton = &Choice(ui, textSize, "Large", 300);
  sizes.normalButton->button->onClick.AddListener([&sizes] { sizes.Choose(false); });
  sizes.largeButton->button->onClick.AddListener([&sizes] { sizes.Choose(true); });

  GameObject& privacy = ui.Row("Privacy Row", panel, index++, "Privacy");
  // The row is made here so that it keeps its place in the count and in the reveal; its content
  // comes from the consent setup, which also receives the panel and the managers.
  GdprConsentSetup::Build(ui, panel, privacy, managers);

  GameObject& version = ui.Row("Version Row", panel, index++, "");
  menu.versionNumber = &ui.Label("Version", version, {0.5f, 0.5f}, {0, 0}, {kRowWidth, 80}, "", 40);
  GameObject& playtime = ui.Row("Playtime Row", panel, index++, "");
  // The tracker belongs to the managers and merely points at this label, so it doesn't depend on
  // the panel being open. The zero time is the text the label starts with.
  KeptComponent<PlaytimeTracker>(managers).playtimeText =
      &ui.Label("Playtime", playtime, {0.5f, 0.5f}, {0, 0}, {kRowWidth, 80}, "Playtime: 00:00:00", 40);

  GameObject& close = ui.Row("Close Row", panel, index++, "");
  platform::Button& closeButton = ui.BareButton("Settings Close", close, {0.5f, 0.5f}, {0, 0}, {420, 110}, kGreen);
  ui.Label("Settings Close Label", closeButton.gameObject(), {0.5f, 0.5f}, {0, 0}, {420, 110}, "CLOSE", 52);
  // Goes through the same ConfigButton that opens the menu, so opening and closing stay in one
  // component.
  closeButton.onClick.AddListener([&config] { config.CloseConfig(); });

  // The order here is the order in which SettingsMenu reveals the rows, so keep it equal to the
  // order on screen. A row missing from the list would neither be hidden nor revealed in turn: it
  // would stand there from the moment the panel opens.
  menu.options = {&title, &music,  &sound,    &vibration, &mute,    &graphics, &hints,
                  &motion, &textSize, &privacy, &version,   &playtime, &close};
}

// A button on the in-play header that doubles the speed of the wave.
void BuildFastForward(Layout& ui, GameObject& header) {
  // Lives on a scene object of its own, so hiding the header or its button doesn't deactivate the
  // component.
  auto& speed = ui.scene.CreateObject("GameSpeed").AddComponent<GameSpeed>();
  // 140 units below the ConfigButton's -250, which leaves 20 between the two 120-unit buttons as
  // long as the header's top left corner matches the canvas's.
  platform::Button& button = ui.BareButton("Fast Forward", header, {0.0f, 1.0f}, {90, -390}, {120, 120}, kButton);
  GameObject& fast = ui.Object("Fast Forward On", button.gameObject());
  Rounded(fast, kGold);
  fast.GetComponent<platform::Image>()->raycastTarget = false;
  // Hidden at the start, so the button shows its plain look until GameSpeed, which gets this
  // object below, turns it on.
  fast.SetActive(false);
  ui.Label("Fast Forward Label", button.gameObject(), {0.5f, 0.5f}, {0, 0}, {120, 120}, "2x", 52);
  speed.fastLook = &fast;
  button.onClick.AddListener([&speed] { speed.Toggle(); });
}

}  // namespace

// Expects managers to be active already, as the stored settings take effect through components
// placed there. The overlay is left closed, and the returned ConfigButton is the caller's handle
// for opening and closing it.
ConfigButton& SettingsSetup::Build(platform::Scene& scene, GameObject& canvas, GameObject& managers,
                                   GameObject& header) {
  // The inner braces initialise the MenuUi base with the scene; Layout adds functions but no data
  // of its own.
  Layout ui{{scene}};
  KeptComponent<PlayerSettings>(managers);
  KeptComponent<FrameRateLimiter>(managers);

  // Over the whole screen, and it takes every press it covers.
  GameObject& configMenu = ui.Object("ConfigMenu", canvas);
  // Dark enough that the in-play header under the pause title cannot be read.
  configMenu.AddComponent<platform::Image>().color = {0.05f, 0.05f, 0.08f, 0.85f};
  // A child of ConfigMenu, so it can appear only while that is open. It starts hidden with an
  // empty text, and PauseMenu is given both the overlay and the text.
  GameObject& pauseOverlay = ui.Object("Pause Overlay", configMenu);
  auto& pauseText = ui.Label("Pause Text", pauseOverlay, {0.5f, 1.0f}, {0, -300}, {900, 140}, "", 110);
  pauseText.color = kGold;
  pauseOverlay.SetActive(false);

  // Its top stays under the pause title however many rows it holds.
  GameObject& panel = ui.Box("Settings Panel", configMenu, {0.5f, 0.5f}, {0, -150}, {940, 1480});
  auto& panelImage = panel.AddComponent<platform::Image>();
  panelImage.color = kPanel;
  panelImage.sprite = platform::sprites::kRounded;
  panel.AddComponent<Configbtn>();
  auto& menu = panel.AddComponent<SettingsMenu>();

  // After the panel, so it is drawn over it and can close it.
  // Left of the wave bar, the fast-forward under it.
  platform::Button& button = ui.BareButton("ConfigButton", canvas, {0.0f, 1.0f}, {90, -250}, {120, 120}, kButton);
  // The button hangs on the canvas and not inside ConfigMenu, so the components added to it here
  // stay active while the menu is closed; inside it, nothing would be left to open the menu.
  GameObject& buttonObject = button.gameObject();
  auto& config = buttonObject.AddComponent<ConfigButton>();
  config.configMenu = &configMenu;
  button.onClick.AddListener([&config] { config.ToggleConfig(); });
  auto& pause = buttonObject.AddComponent<PauseMenu>();
  pause.pauseMenuUI = &pauseOverlay;
  pause.pauseText = &pauseText;
  pause.configButton = &config;
  BuildButtonLooks(ui, buttonObject, pause);
  auto& quality = buttonObject.AddComponent<QualitySwitcher>();

  BuildRows(ui, panel, menu, quality, config, managers);
  // Closed after the rows are in place, so by the time the player opens it SettingsMenu has its
  // controls, and OnEnable can load the stored choices into them.
  configMenu.SetActive(false);
  BuildFastForward(ui, header);
  return config;
}

}  // namespace game
