/*
 * Converts between the wallet and a flat JSON record. From copies the level and money out of a
 * Player, ToJson writes all the fields, and FromJson rebuilds them from text. The member names are
 * the link between the two directions, so a name changed in one must change in the other or the
 * value falls back to its default.
 */
#include "game/economy/PlayerData.h"

#include "game/economy/Player.h"
#include "game/economy/SavedRecord.h"
#include "platform/store/Json.h"

namespace game {

// Takes the `level` member, not the stored level, so the two can differ after Player::NextLevel.
PlayerData PlayerData::From(const Player* player) {
  PlayerData data;
  if (player) {
    data.level = player->level;
    data.money = player->money;
  }
  return data;
}

std::string PlayerData::ToJson() const {
  const platform::JsonRecord record{{"failCounter", failCounter},     {"highscore", highscore},
                                    {"tutorialPlayed", tutorialPlayed}, {"tutorialStep", tutorialStep},
                                    {"level", level},                   {"radiusLevel", radiusLevel},
                                    {"strengthLevel", strengthLevel},   {"strength", strength},
                                    {"radius", radius},                 {"money", money}};
  return platform::ToCompactJson(record);
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
  const std::optional<platform::JsonRecord> record = SavedRecord::Parse(text, "PlayerData", error);
  if (!record) return std::nullopt;
  // Starts from the defaults because a reader leaves its target alone when it finds no usable
  // value: {"level":3} gives level 3 and money 0.
  PlayerData data;
  SavedRecord::ReadInt(*record, "failCounter", data.failCounter);
  SavedRecord::ReadInt(*record, "highscore", data.highscore);
  SavedRecord::ReadBool(*record, "tutorialPlayed", data.tutorialPlayed);
  SavedRecord::ReadInt(*record, "tutorialStep", data.tutorialStep);
  SavedRecord::ReadInt(*record, "level", data.level);
  SavedRecord::ReadInt(*record, "radiusLevel", data.radiusLevel);
  SavedRecord::ReadInt(*record, "strengthLevel", data.strengthLevel);
  SavedRecord::ReadFloat(*record, "strength", data.strength);
  SavedRecord::ReadFloat(*record, "radius", data.radius);
  SavedRecord::ReadFloat(*record, "money", data.money);
  return data;
}

}  // namespace game
