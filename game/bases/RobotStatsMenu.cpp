/*
 * Fills the stats panel from one robot kind at a given level. OpenMenu sets the hints, raises its
 * event and then fills the panel at level 1, while SetMenuInfo can be called alone for another
 * level or for a tower. Number rows go through SetAmount with a computed gain, word rows and the
 * reload time through SetInfo. The reload time depends on the selected base, so the selection has
 * to be made before the panel is filled.
 */
#include "game/bases/RobotStatsMenu.h"

#include <cmath>
#include <string>

#include "game/bases/Base.h"
#include "game/bases/RobotStatsCard.h"
#include "game/combat/RobotStats.h"
#include "game/economy/NumberShortener.h"
#include "game/presentation/MenuBump.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using StatsType = RobotStatsCard::StatsType;

constexpr int kPriceDecimals = 2;
// What the next level adds is shown as a tenth more, in whole units.
constexpr float kUpgradeGain = 1.1f;

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

// Kinds that fire three bullets per shot.
bool FiresThree(RobotKinds::RobotType type) {
  return type == RobotKinds::RobotType::Pumpgun || type == RobotKinds::RobotType::BurstRifle;
}

// A rate over a zero period would read inf or NaN; it reads 0, and so does
// any other value that overflowed.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

void RobotStatsMenu::OnEnable() {
  // The base argument is ignored, so an upgrade of any base plays the bump.
  Listen(Base::OnUpgrade, [this](Base*) {
    if (upgradeAnimator) MenuBump::Play(*upgradeAnimator);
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
  if (robotImage) robotImage->sprite = stats.robotSprite;
  SetText(nameText, stats.robotName);
  SetText(descriptionText, stats.description);
  SetText(levelText, "Level " + std::to_string(level));
  SetText(upgradePrice, NumberShortener::ConvertIntoWriting(stats.GetUpgradePrice(level), kPriceDecimals));
  // A copy: the asset refills its one record on every call.
  const RobotLevelStats levelStats = stats.GetLevelStats(level);
  for (RobotStatsCard* card : robotStatsCards) {
    if (!card || !card->gameObject().activeInHierarchy()) continue;
    float amount = 0.0f;
    switch (card->statsType) {
      case StatsType::Damage:
        // Counted per shot: a bullet damage of 10 reads 30 for a kind that fires three.
        amount = static_cast<float>(levelStats.damage) * (FiresThree(stats.type) ? 3.0f : 1.0f);
        break;
      case StatsType::DamagePerSecond:
        // The attack speed is used as the seconds between attacks, so 10 damage at 0.5 reads 20.
        amount = stats.attackSpeed > 0.0f ? Finite(static_cast<float>(levelStats.damage) / stats.attackSpeed) : 0.0f;
        break;
      case StatsType::Health:
        amount = levelStats.maxHealth;
        break;
      case StatsType::AttackSpeed:
        amount = Finite(stats.attackSpeed);
        break;
      case StatsType::MovementSpeed:
      case StatsType::Range:
      case StatsType::ReloadSpeed: {
        card->gameObject().SetActive(!tower);
        if (card->statsType == StatsType::MovementSpeed) {
          card->SetInfo(MovementSpeedText(levelStats.movingSpeed));
        } else if (card->statsType == StatsType::Range) {
          card->SetInfo(RangeText(levelStats.attackRange));
        } else {
          const Base* base = Base::currentSelectedBase;
          // Without a selected base the kind's own reload value is shown unchanged.
          const float reload = base ? base->GetReloadTime(stats.reloadSpeed) : stats.reloadSpeed;
          card->SetInfo(RobotStatsCard::Format(Finite(reload), "F1") + "s");
        }
        // Skips the SetAmount below, which would overwrite the words and bring the upgrade text
        // back.
        continue;
      }
    }
    // The raised value is rounded up before the subtraction: 25 becomes 27.5, then 28, and the row
    // shows +3. An amount of 0 gains 0.
    card->SetAmount(amount, std::ceil(amount * kUpgradeGain) - amount);
  }
}

void RobotStatsMenu::CloseMenu() { gameObject().SetActive(false); }

// Each bound belongs to the faster word: exactly 2 is "Normal" and exactly 6 is "Very Fast".
std::string RobotStatsMenu::MovementSpeedText(float movingSpeed) {
  if (movingSpeed < 2.0f) return "Slow";
  if (movingSpeed < 4.0f) return "Normal";
  if (movingSpeed < 6.0f) return "Fast";
  return "Very Fast";
}

std::string RobotStatsMenu::RangeText(float attackRange) {
  if (attackRange < 3.0f) return "Short";
  if (attackRange < 4.0f) return "Middle";
  return "Long distance";
}

}  // namespace game
