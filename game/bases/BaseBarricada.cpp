/*
 * Keeps the barricade's level and everything that follows from it: the price of the next level,
 * the wall's health, the labels and the saved record. A purchase runs through Upgrade, which
 * checks the wallet, pays, raises the level, pushes the new health to the wall, rewrites the
 * labels and saves. The menu follows game events: page changes, soldiers being assigned, the robot
 * menu closing and waves starting. Load and ResetBase change the level too, and like Upgrade they
 * call SetHealth and SetPrice afterwards, since nothing else brings the wall and the labels up to
 * a new level.
 */
#include "game/bases/BaseBarricada.h"

#include <string>

#include "game/bases/Base.h"
#include "game/bases/BaseBarricadaSave.h"
#include "game/bases/BaseManager.h"
#include "game/economy/BaseStats.h"
#include "game/bases/RobotMenuManager.h"
#include "game/combat/BaseWall.h"
#include "game/core/WaveLoop.h"
#include "game/core/InterfaceSounds.h"
#include "game/core/LevelState.h"
#include "game/core/MenuState.h"
#include "game/economy/NumberShortener.h"
#include "game/economy/Player.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveManager.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void Show(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void BaseBarricada::Awake() {
  Instance = this;
  // Earlier listeners are dropped first, so one press buys one level.
  if (upgradeButton) {
    upgradeButton->onClick.RemoveAllListeners();
    upgradeButton->onClick.AddListener([this] { Upgrade(); });
  }
}

void BaseBarricada::OnEnable() {
  Listen(MenuState::OnStateChanged, [this](MenuState::PageState page) {
    if (page == MenuState::PageState::UpgradeMenu) {
      OpenMenu();
    } else {
      // Any page other than the upgrade menu closes this one.
      CloseMenu();
    }
  });
  Listen(Base::OnSoldierAssigned, [this](Base*) {
    if (MenuState::OnUpgradeTab()) OpenMenu();
  });
  // The robot menu is still open while it raises its close.
  Listen(RobotMenuManager::OnMenuClose, [this] { StartRoutine(OpenMenuAtEndOfFrame()); });
  Listen(WaveManager::OnWaveStart, [this] {
    CloseMenu();
    Show(openMenuButton, false);
  });
  Listen(WaveLoop::OnWaveEnd, [this] { Show(openMenuButton, true); });
  Listen(SaveManager::OnSave, [this] { Save(); });
  Listen(SaveManager::OnLoad, [this] { Load(); });
}

void BaseBarricada::Start() {
  if (!player) player = Player::Instance;
  // The first field is built in the same scope as the barricade, before
  // either woke, so it could not hand its wall over.
  if (!baseWall && BaseWall::Instance) baseWall = BaseWall::Instance;
  SetPrice();
  SetHealth();
}

// The wallet's change event is throttled and drops what falls inside its
// window, so a button fed by it alone could stay grey over enough money.
void BaseBarricada::Update() {
  // The wallet is compared again on each frame the menu shows, and not while it is hidden.
  if (upgradeMenu && upgradeMenu->activeInHierarchy()) CheckButton();
}

void BaseBarricada::OnDestroy() {
  // Clears the slot only while it still holds this object, so a barricade that has since taken
  // over stays registered.
  if (Instance == this) Instance = nullptr;
}

// The cost of going from the current level to the next. Without tuning it is 0, which is why
// CanUpgrade tests baseStats itself and does not rely on the price.
std::int32_t BaseBarricada::Price() const { return baseStats ? baseStats->GetWholePrice(currentLevel) : 0; }

float BaseBarricada::HealthAt(std::int32_t level) const { return baseStats ? baseStats->GetHealth(level) : 0.0f; }

void BaseBarricada::SetWall(BaseWall& wall) {
  baseWall = &wall;
  SetHealth();
}

void BaseBarricada::SetPrice() {
  SetText(priceText, NumberShortener::ConvertIntoWriting(static_cast<float>(Price()), 2));
  SetText(levelText, "Level " + std::to_string(currentLevel));
  CheckButton();
}

// Refills the wall as well as resizing it: damage already taken is gone after an upgrade, a load
// or a reset. The gain label gets the difference to the next level, so 100 health now and 150 at
// the next level give 50.
void BaseBarricada::SetHealth() {
  const float health = HealthAt(currentLevel);
  if (baseWall) {
    baseWall->maxHealth = health;
    baseWall->SetHealth(health);
  }
  SetText(healthText, "Health " + NumberShortener::ConvertIntoWriting(health, 0));
  SetText(gainText, "+" + NumberShortener::ConvertIntoWriting(HealthAt(currentLevel + 1) - health, 0));
}

void BaseBarricada::CheckButton() {
  if (upgradeButton) upgradeButton->SetInteractable(CanUpgrade());
}

bool BaseBarricada::CanUpgrade() const {
  // May run before Start has filled in player, so it falls back on the current instance without
  // storing it.
  const Player* wallet = player ? player : Player::Instance;
  // Exactly the price is enough: 50 money buys a level priced 50, 49 does not.
  return wallet && baseStats && wallet->money >= static_cast<float>(Price());
}

void BaseBarricada::Upgrade() {
  if (!player) player = Player::Instance;
  // Asked again here, because the button's state may be older than the wallet's.
  if (!CanUpgrade()) return;
  // The money and the level it bought reach the disk together.
  const platform::SettingsStore::FlushBatch batch(platform::Settings::Store());
  InterfaceSounds::OnSelect.Raise();
  // Has to come before the level goes up: Price() reads currentLevel, so the other order would
  // charge for the level after the one bought.
  player->Pay(Price());
  ++currentLevel;
  SetHealth();
  SetPrice();
  Save();
}

// Opening needs a level whose gameOver is set, an unlocked soldier, no level end screen showing
// and no robot menu open.
bool BaseBarricada::CanOpenMenu() const {
  const LevelState* level = LevelState::Current;
  if (!level || !level->gameOver || !BaseManager::HasSoldierUnlocked()) {
    platform::Log::Error("NO SOLDIER ");
    return false;
  }
  if (levelEndScreen && levelEndScreen->activeInHierarchy()) return false;
  return !RobotMenuManager::IsAnyMenuOpen();
}

void BaseBarricada::OpenMenu() {
  // A refused request leaves the menu as it is; it does not close one that is already showing.
  if (!CanOpenMenu()) return;
  CheckButton();
  Show(upgradeMenu, true);
  SetPrice();
}

void BaseBarricada::CloseMenu() { Show(upgradeMenu, false); }

platform::Routine BaseBarricada::OpenMenuAtEndOfFrame() {
  co_await platform::EndOfFrame{};
  // The page may have changed while the routine waited, so the tab is checked after the wait.
  if (MenuState::OnUpgradeTab()) OpenMenu();
}

void BaseBarricada::Save() const {
  // Without tuning there would be no price or health to store, so the existing record is left
  // untouched.
  if (!baseStats) return;
  BaseBarricadaSave save;
  save.currentLevel = currentLevel;
  save.basePrice = baseStats->basePrice;
  save.baseHealth = baseStats->baseHealth;
  platform::SettingsStore& store = platform::Settings::Store();
  save.WriteJson(saveText_);
  store.SetString(SaveKeys::barricadeKey, saveText_);
  store.Save();
}

void BaseBarricada::Load() {
  const platform::SettingsStore& store = platform::Settings::Store();
  const std::string text = store.GetString(SaveKeys::barricadeKey);
  // With no stored text the present level and tuning stay, but the wall and labels are still
  // refreshed below.
  if (!text.empty() && baseStats) {
    std::string warning;
    // The present tuning serves as the defaults, so a record that does not parse leaves it
    // unchanged and puts the level at 0.
    const BaseBarricadaSave save = BaseBarricadaSave::FromJson(text, *baseStats, &warning);
    if (!warning.empty()) platform::Log::Warning("Unreadable save data for the barricade: {0}", warning);
    currentLevel = save.currentLevel;
    baseStats->basePrice = save.basePrice;
    baseStats->baseHealth = save.baseHealth;
  }
  SetHealth();
  SetPrice();
}

void BaseBarricada::ResetBase() {
  // Only the level goes back. The tuning in baseStats stays, including any a saved game brought
  // in, and is saved again with level 0.
  currentLevel = 0;
  SetHealth();
  SetPrice();
  Save();
}

}  // namespace game
