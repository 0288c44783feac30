#include "game/waves/WaveSaveData.h"

#include "game/combat/JsonFieldReader.h"
#include "game/economy/SavedRecord.h"
#include "platform/store/Json.h"

namespace game {

std::string WaveSaveData::ToJson() const {
  const platform::JsonRecord record{{"currentWaveIndex", currentWaveIndex}, {"currentLevelIndex", currentLevelIndex}};
  return platform::ToCompactJson(record);
}

std::optional<WaveSaveData> WaveSaveData::FromJson(std::string_view text, std::string* error) {
  const std::optional<platform::JsonRecord> record = SavedRecord::Parse(text, "WaveSaveData", error);
  if (!record) return std::nullopt;
  using Need = JsonFieldReader::Need;
  using Range = JsonFieldReader::Range;
  WaveSaveData data;
  JsonFieldReader reader(*record, "WaveSaveData", "", error);
  if (!reader.Int32("currentWaveIndex", Need::Optional, Range::NotNegative, data.currentWaveIndex) ||
      !reader.Int32("currentLevelIndex", Need::Optional, Range::NotNegative, data.currentLevelIndex)) {
    return std::nullopt;
  }
  return data;
}

}  // namespace game
