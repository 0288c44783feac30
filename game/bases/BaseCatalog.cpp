/*
 * Reads the bases data file into a BaseCatalog, strictly: unknown names, missing entries, wrong
 * types and numbers out of range fail the load. Load parses the document and hands its sections in
 * turn to ReadStats, ReadSpot, ReadBases and ReadUnlocks. They share one reader on the top object
 * and one error text. The first section that fails ends the load, and the caller gets either a
 * full catalog or none.
 */
#include "game/bases/BaseCatalog.h"

#include <array>
#include <string_view>

#include "game/bases/RobotUnlockManager.h"
#include "game/core/JsonFieldReader.h"
#include "game/combat/UnitKinds.h"
#include "platform/store/Json.h"

namespace game {

namespace {

using platform::JsonRecord;
using Need = JsonFieldReader::Need;
using Limits = JsonFieldReader::Limits;
using NumberField = JsonFieldReader::NumberField<BaseStats>;

// The names allowed at the top of the file. A new section has to be added here as well as read in
// Load, or files holding it are refused.
constexpr std::array<std::string_view, 5> kFileFields = {"baseStats", "barricadeStats", "soldierSpot", "bases",
                                                         "robotUnlocks"};
// Both stats blocks are checked against this list, and each name also needs an entry in
// kStatsNumbers to be read.
constexpr std::array<std::string_view, 7> kStatsFields = {
    "startUnlockPrice", "basePrice",      "reductionFactor", "upgradePriceMultiply",
    "baseHealth",       "increaseFactor", "startPrice"};
constexpr std::array<std::string_view, 1> kBaseFields = {"price"};

// The ranges of docs/DATA.md. Growth factors are raised to the upgrade
// level, so they stay small; a factor of 0 would make every upgrade free.
constexpr Limits kPrice{0, 1e9};
constexpr Limits kGrowth{0.01, 10};
// An entry names one target member: startUnlockPrice uses the last pointer and leaves the one
// before it null, the others use the first.
constexpr std::array<NumberField, 7> kStatsNumbers{{
    {"startUnlockPrice", Need::Required, kPrice, nullptr, &BaseStats::startUnlockPrice},
    {"basePrice", Need::Required, kPrice, &BaseStats::basePrice},
    {"reductionFactor", Need::Required, {0, 10}, &BaseStats::reductionFactor},
    {"upgradePriceMultiply", Need::Required, kGrowth, &BaseStats::upgradePriceMultiply},
    {"baseHealth", Need::Required, {0, 1e9}, &BaseStats::baseHealth},
    {"increaseFactor", Need::Required, kGrowth, &BaseStats::increaseFactor},
    {"startPrice", Need::Required, kPrice, &BaseStats::startPrice},
}};
// The barricade's wall starts at its baseHealth: at 0 it would fall at the
// first blow. A base has no health of its own, so 0 is fine there.
constexpr std::array<NumberField, 7> kBarricadeNumbers = [] {
  // Copied from the shared table so the two blocks differ in this one limit only: a baseHealth of
  // 0.5 is refused for the barricade and accepted for the bases.
  std::array<NumberField, 7> fields = kStatsNumbers;
  for (NumberField& field : fields) {
    if (field.key == "baseHealth") field.limits = {1, 1e9};
  }
  return fields;
}();
// A base's soldier stands this close to it at most, and a field holds at
// most this many bases.
constexpr Limits kSpotOffset{-10, 10};
constexpr std::size_t kMaxBases = 20;

void SetError(std::string* error, std::string message) {
  // Callers that do not want the text may pass null; failure is still reported by the return
  // value.
  if (error) *error = std::move(message);
}

bool ReadStats(JsonFieldReader& top, std::string_view key, const std::array<NumberField, 7>& numbers,
               std::string* error, BaseStats& out) {
  const JsonRecord* object = top.Find(key);
  if (!object) return top.Fail(key, "is missing");
  if (!object->is_object()) return top.Fail(key, "must be an object");
  // The prefix tells the two blocks apart, as both hold the same field names: "baseStats." for
  // one, "barricadeStats." for the other.
  JsonFieldReader reader(*object, top.where(), std::string(key) + ".", error);
  // Names are checked before numbers, so a block with an unknown field is refused without reading
  // its values.
  return reader.OnlyKnownFields(kStatsFields) && reader.Numbers<BaseStats>(numbers, out);
}

bool ReadSpot(JsonFieldReader& top, platform::Vector3& out) {
  return top.Point("soldierSpot", top.Find("soldierSpot"), kSpotOffset, out);
}

// Position in the list decides which price is which: entries priced 0 and 500 give out[0] = 0 and
// out[1] = 500. Swapping entries in the file therefore swaps the prices.
bool ReadBases(JsonFieldReader& top, std::string* error, std::vector<std::int32_t>& out) {
  const JsonRecord* list = nullptr;
  if (!top.List("bases", list)) return false;
  // Base 0 is the starting base; a field without it has nothing to defend with.
  if (list->empty()) return top.Fail("bases", "must hold at least one base");
  // Checked before the output is sized from the list.
  if (!top.AtMost("bases", *list, kMaxBases)) return false;
  // Sized up front because the loop writes each price straight into out[i]. After a failure `out`
  // may be partly filled; Load then discards the whole catalog.
  out.assign(list->size(), 0);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const JsonRecord& entry = (*list)[i];
    // Entries count from 0, so the third one is reported as "bases entry 2".
    const std::string where = top.where() + ": bases entry " + std::to_string(i);
    if (!entry.is_object()) {
      SetError(error, where + " must be an object");
      return false;
    }
    JsonFieldReader reader(entry, where, "", error);
    if (!reader.OnlyKnownFields(kBaseFields) || !reader.Int32("price", Need::Required, kPrice, out[i])) {
      return false;
    }
  }
  return true;
}

// Works in two passes. The first goes through the file's keys and refuses unknown kinds and values
// that are not booleans; the second goes through the game's kinds and refuses a file that leaves
// one out.
bool ReadUnlocks(JsonFieldReader& top, std::string* error, std::map<RobotKinds::RobotType, bool>& out) {
  const JsonRecord* object = top.Find("robotUnlocks");
  if (!object) return top.Fail("robotUnlocks", "is missing");
  if (!object->is_object()) return top.Fail("robotUnlocks", "must be an object");
  JsonFieldReader reader(*object, top.where(), "robotUnlocks.", error);
  for (const auto& [key, value] : object->items()) {
    if (!UnitKinds::ParseRobotType(key)) return reader.Fail(key, "is not a robot kind");
    if (!value.is_boolean()) return reader.Fail(key, "must be true or false");
  }
  out.clear();
  // Driven by the game's own list, so a kind added to kRobotTypes must also get an entry in the
  // data file, or loading fails.
  for (const RobotKinds::RobotType type : RobotUnlockManager::kRobotTypes) {
    const std::string_view name = UnitKinds::Name(type);
    const JsonRecord* value = reader.Find(name);
    if (!value) return reader.Fail(name, "is missing");
    // The first pass has already established that the value is a boolean.
    out[type] = value->get<bool>();
  }
  return true;
}

}  // namespace

std::optional<BaseCatalog> BaseCatalog::Load(const std::filesystem::path& file, std::string* error) {
  const std::optional<JsonRecord> document = platform::LoadJsonFile(file, error);
  if (!document) return std::nullopt;
  const std::string fileName = file.string();
  if (!document->is_object()) {
    SetError(error, fileName +
                        ": must hold an object with \"baseStats\", \"barricadeStats\", \"soldierSpot\", "
                        "\"bases\" and \"robotUnlocks\"");
    return std::nullopt;
  }
  BaseCatalog catalog;
  JsonFieldReader top(*document, fileName, "", error);
  // The checks stop at the first failure, so later sections are not read and cannot replace its
  // message.
  if (!top.OnlyKnownFields(kFileFields) || !ReadStats(top, "baseStats", kStatsNumbers, error, catalog.baseStats) ||
      !ReadStats(top, "barricadeStats", kBarricadeNumbers, error, catalog.barricadeStats) || !ReadSpot(top, catalog.soldierSpot) ||
      !ReadBases(top, error, catalog.basePrices) || !ReadUnlocks(top, error, catalog.robotUnlocks)) {
    return std::nullopt;
  }
  return catalog;
}

}  // namespace game
