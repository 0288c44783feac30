/*
 * Turns the barricade's record into JSON text and back. Writing goes through WriteJson in both
 * cases; reading starts from the caller's tuning and replaces only what the text supplies in
 * usable form.
 */
#include "game/bases/BaseBarricadaSave.h"

#include <algorithm>
#include <optional>

#include "game/economy/BaseStats.h"
#include "game/economy/SavedRecord.h"
#include "platform/store/Json.h"
#include "platform/store/JsonObjectWriter.h"

namespace game {

namespace {

void ReadPositive(const platform::JsonRecord& record, const char* member, float& out) {
  // Starting at 0 makes a member that was not read fail the test below, so `out` keeps its
  // default.
  float value = 0.0f;
  SavedRecord::ReadFloat(record, member, value);
  if (value > 0.0f) out = value;
}

}  // namespace

std::string BaseBarricadaSave::ToJson() const {
  std::string text;
  WriteJson(text);
  return text;
}

void BaseBarricadaSave::WriteJson(std::string& out) const {
  platform::JsonObjectWriter(out)
      .Int("currentLevel", currentLevel)
      .Float("basePrice", basePrice)
      .Float("baseHealth", baseHealth)
      .End();
}

BaseBarricadaSave BaseBarricadaSave::FromJson(std::string_view text, const BaseStats& defaults,
                                              std::string* warning) {
  BaseBarricadaSave save;
  save.basePrice = defaults.basePrice;
  save.baseHealth = defaults.baseHealth;
  const std::optional<platform::JsonRecord> record = SavedRecord::Parse(text, "BaseBarricadaSave", warning);
  // The defaults are already in place, so this early return hands back a complete record.
  if (!record) return save;
  int level = 0;
  SavedRecord::ReadInt(*record, "currentLevel", level);
  // A stored level of -3 becomes 0, while 7 stays 7.
  save.currentLevel = std::max(0, level);
  ReadPositive(*record, "basePrice", save.basePrice);
  ReadPositive(*record, "baseHealth", save.baseHealth);
  return save;
}

}  // namespace game
