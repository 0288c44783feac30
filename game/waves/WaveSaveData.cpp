/*
 * Turns the player's wave position into JSON text and back. Writing goes through one function that
 * both the returned string and the reused buffer share, and reading validates the record before
 * handing out a position.
 */
#include "game/waves/WaveSaveData.h"

#include "game/core/JsonFieldReader.h"
#include "game/economy/SavedRecord.h"
#include "platform/store/Json.h"
#include "platform/store/JsonObjectWriter.h"

namespace game {

std::string WaveSaveData::ToJson() const {
  std::string text;
  WriteJson(text);
  return text;
}

void WaveSaveData::WriteJson(std::string& out) const {
  platform::JsonObjectWriter(out)
      .Int("currentWaveIndex", currentWaveIndex)
      .Int("currentLevelIndex", currentLevelIndex)
      .End();
}

std::optional<WaveSaveData> WaveSaveData::FromJson(std::string_view text, std::string* error) {
  const std::optional<platform::JsonRecord> record = SavedRecord::Parse(text, "WaveSaveData", error);
  if (!record) return std::nullopt;
  using Need = JsonFieldReader::Need;
  using Range = JsonFieldReader::Range;
  WaveSaveData data;
  JsonFieldReader reader(*record, "WaveSaveData", "", error);
  // Reading stops at the first refused field, and the partly filled data is dropped, so a caller
  // gets both indices or nullopt.
  if (!reader.Int32("currentWaveIndex", Need::Optional, Range::NotNegative, data.currentWaveIndex) ||
      !reader.Int32("currentLevelIndex", Need::Optional, Range::NotNegative, data.currentLevelIndex)) {
    return std::nullopt;
  }
  return data;
}

}  // namespace game
