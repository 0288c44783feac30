/*
 * Picks and carries out the purchases between waves, using pointer presses and frames run on the
 * clock. A trip waits for the menu to settle, opens the upgrade page, then repeats one cycle:
 * forecast the next wave against the present defence, weigh what each purchase would add, press
 * the best offer and compare the wallet before and after. An offer that took no money is
 * remembered for the rest of the trip, so the next search passes over it. The trip ends by
 * pressing the way back to the battle page.
 */
#include "app/SimShopper.h"

#include <cmath>

#include <algorithm>

#include "app/SimBot.h"
#include "game/bases/Base.h"
#include "game/bases/BaseBarricada.h"
#include "game/bases/BaseButtons.h"
#include "game/bases/BaseManager.h"
#include "game/bases/BaseState.h"
#include "game/economy/BaseStats.h"
#include "game/bases/RobotCardMenu.h"
#include "game/bases/RobotMenuManager.h"
#include "game/bases/RobotUnlockManager.h"
#include "game/combat/BaseWall.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/economy/Player.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuButton.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/WaveGenerator.h"
#include "game/waves/WaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

using Page = game::MainMenuManager::PageState;
using RobotType = game::RobotStats::RobotType;

// Where a field without its markers would have zombies start: the shipped
// fields spawn about this far from the wall.
constexpr float kDefaultWalk = 27.0f;
// A soldier is tapped on the middle of its body, where its collider is.
constexpr float kBodyHeight = 1.0f;

bool Pressable(const platform::Button* button) {
  return button && button->interactable() && button->isActiveAndEnabled();
}

// First entry of that type, or null when the list has none; Defence() then leaves out a base that
// has no soldier of its own.
const game::RobotStats* KindOf(const game::StatsContainer& stats, RobotType type) {
  for (const game::RobotStats* robot : stats.robotStatsList) {
    if (robot && robot->type == type) return robot;
  }
  return nullptr;
}

// Null when the soldier or its robot is missing, which Defence() reads as a base to be filled with
// a pistol.
const game::RobotStats* SoldierKind(const game::Base& base) {
  const game::Soldier* soldier = base.currentSoldier;
  return soldier && soldier->robot ? soldier->robot->robotStats : nullptr;
}

// The bot walks a soldier from its base to the middle of the placement band
// and back once per full load; the base loads nothing meanwhile.
float TripPerShot(const game::Base& base, const game::RobotStats& soldier) {
  const game::BaseWall* wall = game::BaseWall::Instance;
  const float speed = soldier.levelStats.empty() ? 0.0f : soldier.levelStats.front().movingSpeed;
  // The negated test also catches a kind without level stats, whose speed was set to 0 above, so
  // the division below never meets a zero speed.
  if (!wall || !(speed > 0.0f)) return 0.0f;
  const float band = (wall->soldierMinZ + wall->soldierMaxZ) * 0.5f;
  const float from = base.soldierStartPosition ? base.soldierStartPosition->position().z : base.transform().position().z;
  // There and back, shared among the shots of one load. With the band's middle at z 3, the soldier
  // at z -3, speed 3 and a full load of 4, that is 2 * 6 / 3 / 4 = 1 second per shot.
  return 2.0f * std::fabs(band - from) / speed / static_cast<float>(SimBot::kFullLoad);
}

}  // namespace

int SimShopper::Shop() {
  const game::GameManager* gameManager = game::GameManager::Instance;
  if (!gameManager || !gameManager->gameOver) return 0;
  WaitForTheMenu();
  if (!OpenTab(Page::UpgradeMenu)) return 0;
  int bought = 0;
  // Failures are kept for one trip only: a control missed now is tried again on the next trip.
  unreachableButtons_.clear();
  unreachableRobots_.clear();
  for (int press = 0; press < kMostPresses; ++press) {
    // Searched afresh after every press, since a purchase changes both the wallet and the defence
    // the other offers are measured against.
    const std::optional<Offer> offer = Best();
    if (!offer) break;
    // Press() and BuyRobot() report nothing, so a fall in the wallet is the one sign that a
    // purchase went through. An offer exists only if Best() found a player, so the pointer holds
    // here.
    const float before = game::Player::Instance->money;
    if (offer->robot) {
      BuyRobot(*offer->base, *offer->robot);
    } else {
      Press(*offer->button);
    }
    const float after = game::Player::Instance->money;
    if (!(after < before)) {
      // A control the pointer could not reach (covered, or off the screen):
      // the next best offer goes instead.
      if (offer->robot) {
        unreachableRobots_.push_back({offer->base, offer->robot});
      } else {
        unreachableButtons_.push_back(offer->button);
      }
      continue;
    }
    ++bought;
    if (offer->robot) ++robotKinds_;
    // Counts what really left the wallet rather than the price the offer was weighed with.
    moneySpent_ += before - after;
  }
  purchases_ += bought;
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
    // Two unchanged frames in a row end the wait; any movement starts the count again.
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
  // A button without a rectangle gives no point to aim at; nothing is pressed and Shop() sees the
  // wallet unchanged.
  const auto* rect = button.gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return;
  const platform::Vector2 at = rect->ScreenRect().center();
  input_.PointerDown(at);
  clock_.Frames(1);
  input_.PointerUp(at);
  clock_.Frames(2);
}

void SimShopper::BuyRobot(game::Base& base, const game::RobotStats& robot) {
  game::RobotMenuManager* menu = game::RobotMenuManager::Instance;
  const platform::Camera* camera = platform::Camera::main();
  if (!menu || !camera || !base.currentSoldier) return;
  const platform::Vector3 body =
      base.currentSoldier->transform().position() + platform::Vector3{0.0f, kBodyHeight, 0.0f};
  const platform::Vector3 screen = camera->WorldToScreenPoint(body);
  input_.PointerDown({screen.x, screen.y});
  clock_.Frames(1);
  input_.PointerUp({screen.x, screen.y});
  for (int frame = 0; frame < kTabFrames && !menu->IsMenuOpen(); ++frame) clock_.Frames(1);
  // The tap did not open the menu. Nothing was spent, so Shop() sets this base and kind aside.
  if (!menu->IsMenuOpen()) return;
  // The cards check what the wallet covers a physics step after opening.
  clock_.Frames(kTabFrames);
  for (const game::RobotCardMenu* card : menu->robotCardMenu) {
    if (card && card->robotStats && card->robotStats->type == robot.type && Pressable(card->buyButton)) {
      Press(*card->buyButton);
      break;
    }
  }
  // Closed whether or not a card was pressed, then waited out, so that the next offer starts from
  // the page without the menu.
  if (menu->closeButton) Press(*menu->closeButton);
  for (int frame = 0; frame < kTabFrames && menu->IsMenuOpen(); ++frame) clock_.Frames(1);
}

float SimShopper::Walk() const {
  const game::WaveManager* waves = game::WaveManager::Instance;
  const game::WaveGenerator* field = waves ? waves->waveGenerator : nullptr;
  const game::BaseWall* wall = game::BaseWall::Instance;
  if (!field || !field->leftBorder || !field->rightBorder || !wall) return kDefaultWalk;
  // Midway between the two borders: at z 30 and 32 with the wall at z 4, zombies walk 31 - 4 = 27.
  const float spawnZ = (field->leftBorder->position().z + field->rightBorder->position().z) * 0.5f;
  return std::max(0.0f, spawnZ - wall->transform().position().z);
}

std::vector<game::WaveForecast::Defender> SimShopper::Defence(const game::Base* changed, Change change,
                                                             const game::RobotStats* kind) const {
  std::vector<game::WaveForecast::Defender> defence;
  const game::BaseManager* bases = game::BaseManager::Instance;
  if (!bases) return defence;
  const game::RobotStats* pistol = KindOf(stats_, RobotType::Pistol);
  for (const game::Base* base : bases->bases) {
    if (!base) continue;
    const bool mine = base == changed;
    // A locked base counts as manned only when the change being tried is buying it.
    const bool manned = base->unlocked || (mine && change == Change::Level);
    if (!manned) continue;
    // An unlocked base without a soldier gets a pistol as the wave starts.
    const game::RobotStats* soldier = mine && change == Change::Kind ? kind : SoldierKind(*base);
    if (!soldier) soldier = pistol;
    if (!soldier) continue;
    // Bought, a base stands at level 1; upgraded, one above where it is.
    const std::int32_t level = !base->unlocked ? 1 : base->Level() + (mine && change == Change::Level ? 1 : 0);
    // The level shortens or keeps the kind's own reload as the base's stats decide; the walk for
    // ammunition is added on top. A reload of 2 seconds and a trip share of 1 give a shot every 3
    // seconds.
    const float reload = base->stats ? base->stats->GetReloadTime(soldier->reloadSpeed, level) : soldier->reloadSpeed;
    defence.push_back({soldier, reload + TripPerShot(*base, *soldier)});
  }
  return defence;
}

std::optional<SimShopper::Offer> SimShopper::Best() const {
  game::WaveManager* waves = game::WaveManager::Instance;
  const game::Wave* wave = waves ? waves->ChooseWave() : nullptr;
  const game::Player* player = game::Player::Instance;
  if (!wave || !player) return std::nullopt;
  const game::WaveForecast forecast(*wave, stats_, Walk());
  // The defence as it stands, the baseline for every gain below.
  const game::WaveForecast::Outcome now = forecast.Against(Defence());
  const float money = player->money;

  std::optional<Offer> best;
  const auto consider = [&](Offer offer) {
    // Drops offers that gain nothing; a price equal to the whole wallet is still affordable.
    if (!(offer.gain > 0.0f) || offer.price > money) return;
    if (offer.button &&
        std::find(unreachableButtons_.begin(), unreachableButtons_.end(), offer.button) != unreachableButtons_.end()) {
      return;
    }
    // Gain per coin: 6 seconds for 300 coins is 0.02, so 4 seconds for 100 coins, 0.04, wins. The
    // floor of 1 keeps a free offer from dividing by zero. On a tie the earlier offer stays.
    const auto worth = [](const Offer& o) { return o.gain / std::max(o.price, 1.0f); };
    if (!best || worth(offer) > worth(*best)) best = offer;
  };
  const auto killGain = [&](const game::Base* base, Change change, const game::RobotStats* kind) {
    // Positive when the change shortens the kill time: 40 seconds now and 34 with it is a gain of
    // 6.
    return now.killSeconds - forecast.Against(Defence(base, change, kind)).killSeconds;
  };

  // The wall's extra health counts only up to what it is expected to lack,
  // each point worth the kill time the wave's wall damage comes with.
  if (const game::BaseBarricada* barricade = game::BaseBarricada::Instance;
      barricade && Pressable(barricade->upgradeButton) && now.wallDamage > 0.0f) {
    const float health = barricade->HealthAt(barricade->currentLevel);
    const float extra = barricade->HealthAt(barricade->currentLevel + 1) - health;
    const float lacking = kWallMargin * now.wallDamage - health;
    // With 120 damage expected over 60 seconds, 100 health and 50 more on offer, the wall lacks
    // 20, so the gain is 20 * 60 / 120 = 10 seconds. A wall that already holds out makes no offer.
    if (lacking > 0.0f) {
      consider({barricade->upgradeButton, nullptr, nullptr, static_cast<float>(barricade->Price()),
                std::min(extra, lacking) * now.killSeconds / now.wallDamage});
    }
  }
  if (const auto* controls = world_.scene().FindObjectOfType<game::BaseButtons>()) {
    for (const game::BaseButtons::Control& control : controls->controls) {
      if (!control.base || !Pressable(control.button)) continue;
      consider({control.button, nullptr, nullptr, static_cast<float>(control.base->price),
                killGain(control.base, Change::Level, nullptr)});
    }
  }
  game::BaseManager* bases = game::BaseManager::Instance;
  const game::RobotUnlockManager* unlocks = game::RobotUnlockManager::Instance;
  if (bases && game::RobotMenuManager::Instance) {
    for (game::Base* base : bases->bases) {
      // BuyRobot() opens the menu by tapping the soldier, so a base without one cannot be offered
      // a kind.
      if (!base || !base->unlocked || !base->currentSoldier) continue;
      const game::BaseState& owned = bases->GetBaseState(base->baseId);
      for (const game::RobotStats* kind : stats_.robotStatsList) {
        // Skips kinds this base already owns and those not unlocked yet; without an unlock manager
        // no kind is held back.
        if (!kind || owned.IsRobotUnlocked(kind->type) || (unlocks && !unlocks->IsUnlocked(kind->type))) continue;
        // Robot offers carry no button, so the check in consider() passes them by. The pair is
        // matched instead: a kind missed at one base can still be bought at another.
        if (std::find(unreachableRobots_.begin(), unreachableRobots_.end(), std::make_pair(static_cast<const game::Base*>(base), kind)) !=
                          unreachableRobots_.end()) {
          continue;
        }
        consider({nullptr, base, kind, static_cast<float>(kind->GetPrice()), killGain(base, Change::Kind, kind)});
      }
    }
  }
  return best;
}

}  // namespace app
