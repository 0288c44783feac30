#include "game/bases/BaseSaveData.h"

#include "game/bases/Base.h"
#include "game/core/JsonFieldReader.h"
#include "game/economy/SavedRecord.h"
#include "game/combat/Robot.h"
#include "game/combat/RobotStats.h"
#include "game/combat/Soldier.h"
#include "platform/store/Json.h"
#include "platform/store/JsonObjectWriter.h"

namespace game {

namespace {

using Need = JsonFieldReader::Need;
using Range = JsonFieldReader::Range;

// A missing member is no error: `out` keeps its default and reading goes on. Only a value of
// another type fails.
bool ReadBool(JsonFieldReader& reader, std::string_view key, bool& out) {
  const platform::JsonRecord* value = reader.Find(key);
  if (!value) return true;
  if (!value->is_boolean()) return reader.Fail(key, "must be true or false");
  out = value->get<bool>();
  return true;
}

}  // namespace

std::optional<BaseSaveData> BaseSaveData::FromBase(const Base* b, std::string* error) {
  if (!b) {
    if (error) *error = "Base parameter cannot be null (Parameter 'b')";
    return std::nullopt;
  }
  BaseSaveData data;
  data.baseId = b->baseId.value;
  data.level = b->Level();
  data.currentAmount = b->currentAmount;
  data.unlocked = b->unlocked;
  data.occupied = b->occupied();
  data.price = b->price;
  if (b->currentSoldier) {
    // A soldier on the base outweighs the base's own flag, which was copied above and may be
    // false.
    data.occupied = true;
    const Robot* robot = b->currentSoldier->robot;
    // The kind sits two pointers away, and either may be null; the soldier is then saved as None
    // with occupied still true.
    data.currentSoldierType = robot && robot->robotStats ? robot->robotStats->type : RobotType::None;
  } else {
    data.currentSoldierType = b->unlocked ? RobotType::Pistol : RobotType::None;
  }
  return data;
}

std::string BaseSaveData::ToJson() const {
  std::string text;
  WriteJson(text);
  return text;
}

void BaseSaveData::WriteJson(std::string& out) const {
  platform::JsonObjectWriter(out)
      .Int("baseId", baseId)
      .Int("level", level)
      .Int("currentAmount", currentAmount)
      .Bool("unlocked", unlocked)
      .Bool("occupied", occupied)
      .Int("price", price)
      .Int("currentSoldierType", static_cast<std::int32_t>(currentSoldierType))
      .End();
}

std::optional<BaseSaveData> BaseSaveData::FromJson(std::string_view text, std::string* error) {
  const std::optional<platform::JsonRecord> record = SavedRecord::Parse(text, "BaseSaveData", error);
  if (!record) return std::nullopt;
  BaseSaveData data;
  // Read as a plain number and cast at the end. Starting from the default kind means a record
  // without the member ends up as None.
  std::int32_t soldierType = static_cast<std::int32_t>(data.currentSoldierType);
  JsonFieldReader reader(*record, "BaseSaveData", "", error);
  // One member of the wrong type rejects the whole record, and LoadBase then treats it like a
  // missing one. Range::Any sets no limits here, so a level of 0 passes and is raised to 1 by
  // LoadBase.
  if (!reader.Int32("baseId", Need::Optional, Range::Any, data.baseId) ||
      !reader.Int32("level", Need::Optional, Range::Any, data.level) ||
      !reader.Int32("currentAmount", Need::Optional, Range::Any, data.currentAmount) ||
      !ReadBool(reader, "unlocked", data.unlocked) || !ReadBool(reader, "occupied", data.occupied) ||
      !reader.Int32("price", Need::Optional, Range::Any, data.price) ||
      !reader.Int32("currentSoldierType", Need::Optional, Range::Any, soldierType)) {
    return std::nullopt;
  }
  data.currentSoldierType = static_cast<RobotType>(soldierType);
  return data;
}

// Base 3 is stored under "Base_3". Saving and loading both build the key here; a changed form
// would leave existing saves unfound.
std::string BaseSaveData::Key(std::int32_t id) { return "Base_" + std::to_string(id); }

}  // namespace game
