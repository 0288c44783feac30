/*
 * Turns a stat into text and writes it to a row's two labels, where each new amount or word also
 * clears the gain.
 */
#include "game/bases/RobotStatsCard.h"

#include <charconv>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

std::string RobotStatsCard::Format(float value, std::string_view format) {
  int decimals = 0;
  // "F1" turns 2.36 into "2.4"; a lone "F" or an unreadable count leaves 0 decimals and gives "2".
  if (format.size() > 1 && (format[0] == 'F' || format[0] == 'f')) {
    std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, static_cast<double>(value));
  return buffer;
}

void RobotStatsCard::SetAmount(float current) { SetInfo(Format(current, format) + suffix); }

void RobotStatsCard::SetInfo(std::string_view s) {
  if (currentAmountText) currentAmountText->SetText(s);
  // Clears the last gain, so a caller sets a new one after the amount, not before.
  SetGain({});
}

void RobotStatsCard::SetGain(std::string_view gain) {
  if (!upgradeAmountText) return;
  upgradeAmountText->SetText(gain);
  upgradeAmountText->gameObject().SetActive(!gain.empty());
}

}  // namespace game
