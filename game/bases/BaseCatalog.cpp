#include "game/bases/BaseCatalog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/bases/RobotUnlockManager.h"
#include "game/combat/JsonFieldReader.h"
#include "game/combat/UnitKinds.h"
#include "platform/store/Json.h"

namespace game {

namespace {

using platform::JsonRecord;
using Need = JsonFieldReader::Need;
using Range = JsonFieldReader::Range;

constexpr std::array<std::string_view, 5> kFileFields = {"baseStats", "barricadeStats", "soldierSpot", "bases",
                                                         "robotUnlocks"};
constexpr std::array<std::string_view, 7> kStatsFields = {
    "startUnlockPrice", "basePrice",      "reductionFactor", "upgradePriceMultiply",
    "baseHealth",       "increaseFactor", "startPrice"};
constexpr std::array<std::string_view, 1> kBaseFields = {"price"};

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

bool ReadStats(JsonFieldReader& top, std::string_view key, std::string* error, BaseStats& out) {
  const JsonRecord* object = top.Find(key);
  if (!object) return top.Fail(key, "is missing");
  if (!object->is_object()) return top.Fail(key, "must be an object");
  JsonFieldReader reader(*object, top.where(), std::string(key) + ".", error);
  return reader.OnlyKnownFields(kStatsFields) &&
         reader.Int32("startUnlockPrice", Need::Required, Range::NotNegative, out.startUnlockPrice) &&
         reader.Float("basePrice", Need::Required, Range::NotNegative, out.basePrice) &&
         reader.Float("reductionFactor", Need::Required, Range::NotNegative, out.reductionFactor) &&
         reader.Float("upgradePriceMultiply", Need::Required, Range::Positive, out.upgradePriceMultiply) &&
         reader.Float("baseHealth", Need::Required, Range::NotNegative, out.baseHealth) &&
         reader.Float("increaseFactor", Need::Required, Range::Positive, out.increaseFactor) &&
         reader.Float("startPrice", Need::Required, Range::NotNegative, out.startPrice);
}

bool ReadSpot(JsonFieldReader& top, platform::Vector3& out) {
  const JsonRecord* value = top.Find("soldierSpot");
  if (!value) return top.Fail("soldierSpot", "is missing");
  const bool shaped = value->is_array() && value->size() == 3 &&
                      std::all_of(value->begin(), value->end(), [](const JsonRecord& v) { return v.is_number(); });
  if (!shaped) return top.Fail("soldierSpot", "must be a list of three numbers");
  out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
  return true;
}

bool ReadBases(JsonFieldReader& top, std::string* error, std::vector<std::int32_t>& out) {
  const JsonRecord* list = nullptr;
  if (!top.List("bases", list)) return false;
  // Base 0 is the starting base; a field without it has nothing to defend with.
  if (list->empty()) return top.Fail("bases", "must hold at least one base");
  out.assign(list->size(), 0);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const JsonRecord& entry = (*list)[i];
    const std::string where = top.where() + ": bases entry " + std::to_string(i);
    if (!entry.is_object()) {
      SetError(error, where + " must be an object");
      return false;
    }
    JsonFieldReader reader(entry, where, "", error);
    if (!reader.OnlyKnownFields(kBaseFields) || !reader.Int32("price", Need::Required, Range::NotNegative, out[i])) {
      return false;
    }
  }
  return true;
}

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
  for (const RobotKinds::RobotType type : RobotUnlockManager::kRobotTypes) {
    const std::string_view name = UnitKinds::Name(type);
    const JsonRecord* value = reader.Find(name);
    if (!value) return reader.Fail(name, "is missing");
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
  if (!top.OnlyKnownFields(kFileFields) || !ReadStats(top, "baseStats", error, catalog.baseStats) ||
      !ReadStats(top, "barricadeStats", error, catalog.barricadeStats) || !ReadSpot(top, catalog.soldierSpot) ||
      !ReadBases(top, error, catalog.basePrices) || !ReadUnlocks(top, error, catalog.robotUnlocks)) {
    return std::nullopt;
  }
  return catalog;
}

}  // namespace game
