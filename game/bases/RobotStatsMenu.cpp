/*
 * Fills the stats panel for one robot kind: picture, texts and a number or word per row. OpenMenu
 * and the base upgrade event both end in SetMenuInfo, which remembers its arguments so that the
 * event can draw the same kind again. The reload row also reads the selected base, so its value
 * depends on that base as well as on the kind.
 */
#include "game/bases/RobotStatsMenu.h"

#include <cmath>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/RobotStatsCard.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "game/economy/NumberShortener.h"
#include "game/core/MenuBump.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using StatsType = RobotStatsCard::StatsType;

constexpr int kPriceDecimals = 2;
// Upgrades shave a few hundredths off a short reload.
constexpr const char* kGainFormat = "F2";

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// A rate over a zero period would read inf or NaN; it reads 0, and so does
// any other value that overflowed.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

void RobotStatsMenu::OnEnable() {
  Listen(Base::OnUpgrade, [this](Base*) {
    if (upgradeAnimator) MenuBump::Play(*upgradeAnimator);
    // The upgraded base may have a new reload time, so the same kind is drawn again; after
    // OnDisable there is nothing to redraw.
    if (shown_) SetMenuInfo(*shown_, shownLevel_, shownTower_);
  });
}

void RobotStatsMenu::OpenMenu(const RobotStats& stats, bool hideUpgradeButton) {
  for (platform::GameObject* hint : robotUnlockedHint) {
    if (hint) hint->SetActive(hideUpgradeButton);
  }
  OnMenuOpen.Raise();
  SetMenuInfo(stats, 1, false);
}

void RobotStatsMenu::SetMenuInfo(const RobotStats& stats, std::int32_t level, bool tower) {
  shown_ = &stats;
  shownLevel_ = level;
  shownTower_ = tower;
  if (robotImage) robotImage->sprite = stats.robotSprite;
  SetText(nameText, stats.robotName);
  SetText(descriptionText, stats.description);
  SetText(levelText, "Level " + std::to_string(level));
  SetText(upgradePrice, NumberShortener::ConvertIntoWriting(stats.GetUpgradePrice(level), kPriceDecimals));
  // A copy: the asset refills its one record on every call.
  const RobotLevelStats levelStats = stats.GetLevelStats(level);
  // A shot counts all its bullets: 10 damage with 5 bullets reads 50.
  const float shotDamage = static_cast<float>(levelStats.damage) * static_cast<float>(Soldier::BulletsPerShot(stats.type));
  for (RobotStatsCard* card : robotStatsCards) {
    if (!card || !card->gameObject().activeInHierarchy()) continue;
    switch (card->statsType) {
      case StatsType::Damage:
        card->SetAmount(shotDamage);
        break;
      case StatsType::DamagePerSecond:
        // attackSpeed divides the damage, so it acts as the time between shots: 50 damage at 0.5
        // gives 100. Zero or less reads 0.
        card->SetAmount(stats.attackSpeed > 0.0f ? Finite(shotDamage / stats.attackSpeed) : 0.0f);
        break;
      case StatsType::Health:
        card->SetAmount(levelStats.maxHealth);
        break;
      case StatsType::AttackSpeed:
        card->SetAmount(Finite(stats.attackSpeed));
        break;
      case StatsType::MovementSpeed:
        card->gameObject().SetActive(!tower);
        card->SetInfo(MovementSpeedText(levelStats.movingSpeed));
        break;
      case StatsType::Range:
        card->gameObject().SetActive(!tower);
        card->SetInfo(RangeText(levelStats.attackRange));
        break;
      case StatsType::ReloadSpeed:
        card->gameObject().SetActive(!tower);
        SetReloadRow(*card, stats);
        break;
    }
  }
}

// The base's upgrade is the one thing on sale that changes a number here:
// the reload time, shown with what the next level takes off it.
void RobotStatsMenu::SetReloadRow(RobotStatsCard& card, const RobotStats& stats) {
  const Base* base = Base::currentSelectedBase;
  // Without a selected base the kind's own reload time is shown and no gain follows.
  const float reload = Finite(base ? base->GetReloadTime(stats.reloadSpeed) : stats.reloadSpeed);
  card.SetAmount(reload);
  if (!base) return;
  const float cut = reload - Finite(base->GetUpgradedReloadTime(stats.reloadSpeed));
  const std::string gain = RobotStatsCard::Format(cut, kGainFormat);
  // Compared as text so that a cut too small for two decimals stays hidden: 0.004 formats as 0.00
  // and is dropped, while 0.25 shows as -0.25 plus the unit. SetGain must follow SetAmount, which
  // clears it.
  if (cut > 0.0f && gain != RobotStatsCard::Format(0.0f, kGainFormat)) card.SetGain("-" + gain + card.suffix);
}

void RobotStatsMenu::CloseMenu() { gameObject().SetActive(false); }

std::string RobotStatsMenu::MovementSpeedText(float movingSpeed) {
  // Each limit belongs to the faster word: 2.0 is Normal and 6.0 is Very Fast.
  if (movingSpeed < 2.0f) return "Slow";
  if (movingSpeed < 4.0f) return "Normal";
  if (movingSpeed < 6.0f) return "Fast";
  return "Very Fast";
}

std::string RobotStatsMenu::RangeText(float attackRange) {
  // The limits work as for movement: 3.0 is already Middle and 4.0 Long distance.
  if (attackRange < 3.0f) return "Short";
  if (attackRange < 4.0f) return "Middle";
  return "Long distance";
}

}  // namespace game
