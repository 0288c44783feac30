/*
 * Reads the units data file into a catalog that holds one complete stats record for each player
 * robot and zombie kind, or fails with a message. Load opens the document and hands each of its
 * two lists to ReadSection, which first identifies an entry's kind and then reads its texts,
 * levels, template, numbers and special attack. The readers return false at the first problem and
 * every caller passes that on, so nothing after it is read. Records are stored in the order of the
 * UnitKinds lists, not of the file, and the Find methods rely on that order.
 */
#include "game/combat/UnitCatalog.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "game/core/JsonFieldReader.h"
#include "platform/core/TextPrefix.h"
#include "game/combat/UnitKinds.h"
#include "platform/core/Check.h"
#include "platform/store/Json.h"
#include "platform/ui/Sprites.h"

namespace game {

namespace {

using platform::JsonRecord;
using Need = JsonFieldReader::Need;
using Limits = JsonFieldReader::Limits;
using RobotType = UnitCatalog::RobotType;
template <typename Record>
using NumberField = JsonFieldReader::NumberField<Record>;

constexpr std::array<std::string_view, 2> kFileFields = {"robots", "zombies"};
// A key has to be in this list as well as in the code that reads it: OnlyKnownFields refuses an
// entry with any other key, so a new field needs both changes.
constexpr std::array<std::string_view, 15> kRobotFields = {
    "robotName",   "description", "robotSprite",      "disabledRobotSprite", "type",
    "zombieType",  "levelStats",  "baseUpgradePrice", "priceMultiplier",     "reloadSpeed",
    "attackSpeed", "template",    "baseBuyPrice",     "buyPriceMultiplier",  "CoinReward"};
// A zombie's RobotType is always Zombie, so its entry has no "type"; only
// zombies make their blows through the attack clip, so only they may have a
// "special" attack.
constexpr std::array<std::string_view, 15> kZombieFields = {
    "robotName",  "description",      "robotSprite",        "disabledRobotSprite", "zombieType",
    "levelStats", "baseUpgradePrice", "priceMultiplier",    "reloadSpeed",         "attackSpeed",
    "template",   "baseBuyPrice",     "buyPriceMultiplier", "CoinReward",          "special"};
constexpr std::array<std::string_view, 4> kSpecialFields = {"class", "radiusMultiplier", "rotateAroundSpeed",
                                                            "dodgePossibility"};
// A drone's circle touches the wall's front line, so a radius of less than
// half the attack range keeps it within reach all the way round.
constexpr std::array<NumberField<SpecialAttack>, 3> kDroneNumbers{{
    {"radiusMultiplier", Need::Optional, {0.05, 0.45}, &SpecialAttack::radiusMultiplier},
    {"rotateAroundSpeed", Need::Optional, {0, 10}, &SpecialAttack::rotateAroundSpeed},
    {"dodgePossibility", Need::Optional, {0, 1}, &SpecialAttack::dodgePossibility},
}};
constexpr std::array<std::string_view, 6> kLevelFields = {"bulletType", "damage",      "attackRange",
                                                          "maxHealth",  "movingSpeed", "bulletIndex"};

// The ranges of docs/DATA.md. Units cross a field at most 100 wide; an attack
// (one cycle of the attack clip) takes at least 0.01 s, so a frame plays at
// most a couple of cycles.
constexpr Limits kPrice{0, 1e9};
constexpr Limits kMultiplier{0, 100};
// Upper limit for the number of levels one unit may list.
constexpr std::size_t kMaxLevelEntries = 100;
// Each row gives the key, whether it must be present, its allowed range and the member that
// receives it. A nullptr in the fourth place means that the member in the fifth place, of the
// other number type, is used instead.
constexpr std::array<NumberField<RobotLevelStats>, 6> kLevelNumbers{{
    {"bulletType", Need::Optional, {0, 3}, nullptr, &RobotLevelStats::bulletType},
    {"damage", Need::Required, {0, 1e6}, nullptr, &RobotLevelStats::damage},
    {"attackRange", Need::Required, {0, 100}, &RobotLevelStats::attackRange},
    {"maxHealth", Need::Required, {1, 1e6}, &RobotLevelStats::maxHealth},
    {"movingSpeed", Need::Required, {0, 50}, &RobotLevelStats::movingSpeed},
    {"bulletIndex", Need::Optional, {0, 1}, nullptr, &RobotLevelStats::bulletIndex},
}};
constexpr std::array<NumberField<RobotStats>, 7> kStatsNumbers{{
    {"baseUpgradePrice", Need::Optional, kPrice, &RobotStats::baseUpgradePrice},
    {"priceMultiplier", Need::Optional, kMultiplier, &RobotStats::priceMultiplier},
    {"reloadSpeed", Need::Required, {0, 60}, &RobotStats::reloadSpeed},
    {"attackSpeed", Need::Required, {0.01, 60}, &RobotStats::attackSpeed},
    {"baseBuyPrice", Need::Optional, kPrice, &RobotStats::baseBuyPrice},
    {"buyPriceMultiplier", Need::Optional, kMultiplier, &RobotStats::buyPriceMultiplier},
    {"CoinReward", Need::Optional, {0, 1e6}, nullptr, &RobotStats::CoinReward},
}};

// The caller may pass no error string, in which case the message is dropped and only the failed
// result remains.
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::string Quoted(std::string_view text) { return "\"" + platform::TextPrefix(text) + "\""; }

// A kind is written as its name or its number; anything else is refused
// rather than guessed.
template <typename Kind>
bool ReadKind(JsonFieldReader& reader, std::string_view key, Need need, Kind& out,
              std::optional<Kind> (*byName)(std::string_view), std::optional<Kind> (*byValue)(std::int64_t)) {
  const JsonRecord* value = reader.Find(key);
  // A missing optional kind counts as success and leaves `out` at the value it had.
  if (!value) return need == Need::Optional || reader.Fail(key, "is missing");
  std::optional<Kind> kind;
  if (value->is_string()) {
    kind = byName(value->get_ref<const std::string&>());
  } else if (value->is_number_unsigned()) {
    const std::uint64_t number = value->get<std::uint64_t>();
    // Numbers above the int64 maximum are not converted, since the cast would wrap them:
    // 18446744073709551615 would turn into -1 and could be taken for a kind. They leave `kind`
    // empty and are reported as unknown below.
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      kind = byValue(static_cast<std::int64_t>(number));
    }
  } else if (value->is_number_integer()) {
    // The integer test is also true for unsigned values, so the unsigned branch has to come first;
    // what arrives here from a parsed file is negative.
    kind = byValue(value->get<std::int64_t>());
  } else {
    // Fractions end up here as well, so 1.0 is refused even where 1 would be accepted.
    return reader.Fail(key, "must be a kind name or its number");
  }
  if (!kind) return reader.Fail(key, "has unknown value " + platform::TextPrefix(platform::ToCompactJson(*value)));
  out = *kind;
  return true;
}

bool ReadLevel(JsonFieldReader& entryReader, const JsonRecord& level, std::size_t index, std::string* error,
               RobotLevelStats& out) {
  const std::string name = "levelStats[" + std::to_string(index) + "]";
  // Reported through the entry's reader, because the reader for the level's own fields is made
  // only once the value is known to be an object.
  if (!level.is_object()) return entryReader.Fail(name, "must be an object");
  // The prefix puts the level into each message: a bad damage in the third level is reported under
  // levelStats[2].damage.
  JsonFieldReader reader(level, entryReader.where(), name + ".", error);
  return reader.OnlyKnownFields(kLevelFields) && reader.Numbers<RobotLevelStats>(kLevelNumbers, out);
}

bool ReadLevels(JsonFieldReader& reader, std::string* error, std::vector<RobotLevelStats>& out) {
  const JsonRecord* list = nullptr;
  if (!reader.List("levelStats", list)) return false;
  // Every consumer reads entry 0.
  if (list->empty()) return reader.Fail("levelStats", "must hold at least one entry");
  // Checked before the assignment below, so an overlong list is refused without making room for
  // it.
  if (!reader.AtMost("levelStats", *list, kMaxLevelEntries)) return false;
  // Every level starts from the defaults, which is what the optional bulletType and bulletIndex
  // keep when the file leaves them out.
  out.assign(list->size(), RobotLevelStats{});
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!ReadLevel(reader, (*list)[i], i, error, out[i])) return false;
  }
  return true;
}

bool ReadTemplate(JsonFieldReader& reader, const UnitCatalog::TemplateCheck& hasTemplate, std::string& out) {
  if (!reader.String("template", Need::Required, out)) return false;
  // Fail reports the problem and yields false, so "test || Fail(...)" returns true only when the
  // test holds. The other readers use the same form.
  return hasTemplate(out) || reader.Fail("template", "names an unknown object template " + Quoted(out));
}

// A card picture is one of the shapes the interface draws.
bool ReadSprite(JsonFieldReader& reader, std::string_view key, std::string& out) {
  if (!reader.String(key, Need::Optional, out)) return false;
  // The lookup also runs when the key is absent, on whatever `out` holds then, so the default in
  // RobotStats has to name a drawn sprite too.
  return platform::FindSprite(out).has_value() ||
         reader.Fail(key, "names no drawn sprite " + Quoted(out) + " (the names are in platform/ui/Sprites.h)");
}

// Everything but the kind: texts, levels and template, then the numbers.
bool ReadStats(JsonFieldReader& reader, const UnitCatalog::TemplateCheck& hasTemplate, std::string* error,
               RobotStats& stats) {
  // The chain stops at the first reader that fails, leaving `stats` partly filled; ReadSection
  // then drops the record.
  return reader.String("robotName", Need::Required, stats.robotName) &&
         reader.String("description", Need::Required, stats.description) &&
         ReadSprite(reader, "robotSprite", stats.robotSprite) &&
         ReadSprite(reader, "disabledRobotSprite", stats.disabledRobotSprite) &&
         ReadLevels(reader, error, stats.levelStats) && ReadTemplate(reader, hasTemplate, stats.templateName) &&
         reader.Numbers<RobotStats>(kStatsNumbers, stats);
}

bool IdentifyRobot(JsonFieldReader& reader, RobotStats& stats) {
  if (!ReadKind(reader, "type", Need::Required, stats.type, &UnitKinds::ParseRobotType,
                &UnitKinds::RobotTypeFromValue)) {
    return false;
  }
  // Both are valid names for a RobotType but not for an entry of this list, so they are refused
  // here, before ReadSection looks for the kind's place among the player robots.
  if (stats.type == RobotType::None || stats.type == RobotType::Zombie) {
    return reader.Fail("type", "must be a player robot kind, not " + Quoted(UnitKinds::Name(stats.type)));
  }
  return ReadKind(reader, "zombieType", Need::Optional, stats.zombieType, &UnitKinds::ParseZombieType,
                  &UnitKinds::ZombieTypeFromValue);
}

// There is no name for the plain blow: an entry asks for it by leaving "special" out, and writing
// "None" is refused as unknown.
std::optional<SpecialAttack::Kind> ParseSpecialClass(std::string_view name) {
  if (name == "HeadGun") return SpecialAttack::Kind::HeadGun;
  if (name == "Electro") return SpecialAttack::Kind::Electro;
  if (name == "Drone") return SpecialAttack::Kind::Drone;
  return std::nullopt;
}

// {"class": "HeadGun" | "Electro" | "Drone", and for a drone its numbers}.
bool ReadSpecial(JsonFieldReader& entryReader, std::string* error, SpecialAttack& out) {
  const JsonRecord* value = entryReader.Find("special");
  // Without the key the attack stays at its default, Kind::None.
  if (!value) return true;
  if (!value->is_object()) return entryReader.Fail("special", "must be an object");
  JsonFieldReader reader(*value, entryReader.where(), "special.", error);
  std::string name;
  if (!reader.OnlyKnownFields(kSpecialFields) || !reader.String("class", Need::Required, name)) return false;
  const std::optional<SpecialAttack::Kind> kind = ParseSpecialClass(name);
  if (!kind) return reader.Fail("class", "has unknown value " + Quoted(name) + " (HeadGun, Electro or Drone)");
  out.kind = *kind;
  if (out.kind == SpecialAttack::Kind::Drone) return reader.Numbers<SpecialAttack>(kDroneNumbers, out);
  // The known-field check lets the drone's numbers through for every class, so they are refused
  // here for the others: a HeadGun with a dodgePossibility is an error, not a setting silently
  // ignored.
  for (const NumberField<SpecialAttack>& field : kDroneNumbers) {
    if (reader.Find(field.key)) return reader.Fail(field.key, "belongs to a Drone only");
  }
  return true;
}

bool IdentifyZombie(JsonFieldReader& reader, RobotStats& stats) {
  return ReadKind(reader, "zombieType", Need::Required, stats.zombieType, &UnitKinds::ParseZombieType,
                  &UnitKinds::ZombieTypeFromValue);
}

// One list of the file: "robots" or "zombies".
struct Section {
  std::string_view label;  // "robot", "zombie"
  std::span<const std::string_view> knownFields;
  // Reads only the entry's kind, so that the rest of the entry can be reported under that kind's
  // name.
  bool (*identify)(JsonFieldReader&, RobotStats&);
  // Every template of the list builds its side's units: "Robot_" or
  // "Zombie_" names (UnitTemplates::TemplateName).
  std::string_view templatePrefix;
};

// `kinds` are the kinds the list must hold, each once; `kindField` is where an
// entry's kind ends up after `identify` has read it.
template <typename Kind, std::size_t N>
bool ReadSection(const JsonRecord& list, const std::string& fileName, const Section& section,
                 const std::array<Kind, N>& kinds, Kind RobotStats::*kindField,
                 const UnitCatalog::TemplateCheck& hasTemplate, std::string* error, std::array<RobotStats, N>& out) {
  std::array<bool, N> seen{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonRecord& entry = list[i];
    const std::string entryWhere = fileName + ": " + std::string(section.label) + " entry " + std::to_string(i);
    if (!entry.is_object()) {
      SetError(error, entryWhere + " must be an object");
      return false;
    }
    RobotStats stats;
    // Until the kind is known, messages can only give the entry's position, such as "zombie entry
    // 3", counted from 0. The second reader below names the kind instead.
    JsonFieldReader identity(entry, entryWhere, "", error);
    if (!section.identify(identity, stats)) return false;

    const Kind kind = stats.*kindField;
    // The kind's place in `kinds` is also its slot in `seen` and `out`, so `identify` may let
    // through only kinds that are in that list.
    const auto index = static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    const std::string where = fileName + ": " + std::string(section.label) + " " + Quoted(UnitKinds::Name(kind));
    // Tested before the rest of the entry is read, so a second entry of a kind never replaces the
    // first.
    if (seen[index]) {
      SetError(error, where + " is listed twice");
      return false;
    }
    JsonFieldReader reader(entry, where, "", error);
    // ReadSpecial runs for both lists, but a robot entry with "special" has already been refused,
    // as the key is not in kRobotFields. For robots it therefore finds nothing and leaves the
    // default.
    if (!reader.OnlyKnownFields(section.knownFields) || !ReadStats(reader, hasTemplate, error, stats) ||
        !ReadSpecial(reader, error, stats.special)) {
      return false;
    }
    // ReadTemplate has only made sure that the template exists. This catches one from the wrong
    // side, such as a zombie entry naming a "Robot_" template.
    if (!stats.templateName.starts_with(section.templatePrefix)) {
      return reader.Fail("template", "must name a " + std::string(section.label) + " template (" +
                                         std::string(section.templatePrefix) + "...), not " +
                                         Quoted(stats.templateName));
    }
    // Moved only after every check has passed, so a slot marked as seen holds a complete record.
    out[index] = std::move(stats);
    seen[index] = true;
  }
  // Duplicates are already excluded, so after this loop each slot of `out` has been filled exactly
  // once. If several kinds are absent, the first in the order of `kinds` is reported.
  for (std::size_t index = 0; index < N; ++index) {
    if (!seen[index]) {
      SetError(error, fileName + ": " + std::string(section.label) + " " + Quoted(UnitKinds::Name(kinds[index])) +
                          " is missing");
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<UnitCatalog> UnitCatalog::Load(const std::filesystem::path& file, const TemplateCheck& hasTemplate,
                                             std::string* error) {
  // Calling an empty std::function would throw, and ReadTemplate calls this one for every entry.
  LH_CHECK(hasTemplate && "the catalog checks every unit's object template");
  const std::optional<JsonRecord> document = platform::LoadJsonFile(file, error);
  if (!document) return std::nullopt;
  const std::string fileName = file.string();
  if (!document->is_object()) {
    SetError(error, fileName + ": must hold an object with \"robots\" and \"zombies\"");
    return std::nullopt;
  }
  JsonFieldReader top(*document, fileName, "", error);
  const JsonRecord* robots = nullptr;
  const JsonRecord* zombies = nullptr;
  if (!top.OnlyKnownFields(kFileFields) || !top.List("robots", robots) || !top.List("zombies", zombies)) {
    return std::nullopt;
  }
  UnitCatalog catalog;
  const Section robotSection{"robot", kRobotFields, &IdentifyRobot, "Robot_"};
  const Section zombieSection{"zombie", kZombieFields, &IdentifyZombie, "Zombie_"};
  // The robots are read first, so a problem there is reported before any zombie entry is looked
  // at. On failure the partly filled catalog is discarded.
  if (!ReadSection(*robots, fileName, robotSection, UnitKinds::playerRobots, &RobotStats::type, hasTemplate, error,
                   catalog.robots_) ||
      !ReadSection(*zombies, fileName, zombieSection, UnitKinds::zombies, &RobotStats::zombieType, hasTemplate, error,
                   catalog.zombies_)) {
    return std::nullopt;
  }
  return catalog;
}

// The position in playerRobots is the index into robots_, as ReadSection stored it. The pointer
// refers into this catalog, so it must not outlive it; a kind outside the list gives null.
const RobotStats* UnitCatalog::FindRobot(RobotType type) const {
  const auto* found = std::find(UnitKinds::playerRobots.begin(), UnitKinds::playerRobots.end(), type);
  if (found == UnitKinds::playerRobots.end()) return nullptr;
  return &robots_[static_cast<std::size_t>(found - UnitKinds::playerRobots.begin())];
}

// Works like FindRobot, with the order of UnitKinds::zombies and the same limit on the pointer's
// lifetime.
const RobotStats* UnitCatalog::FindZombie(ZombieType type) const {
  const auto* found = std::find(UnitKinds::zombies.begin(), UnitKinds::zombies.end(), type);
  if (found == UnitKinds::zombies.end()) return nullptr;
  return &zombies_[static_cast<std::size_t>(found - UnitKinds::zombies.begin())];
}

}  // namespace game
