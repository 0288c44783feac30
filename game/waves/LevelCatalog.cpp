/*
 * Turns a folder of level_1.json, level_2.json and so on into a checked list of map levels, or
 * into one error message. Load orders the files, reads them one by one through ReadLevel and then
 * runs the one check that spans levels. Beneath it, each JSON object gets its own JsonFieldReader,
 * which carries the place to name in messages. The readers stop at the first failure, mostly
 * through && chains, so a later check can count on the values before it. A failure anywhere ends
 * in an empty optional, so no half-read catalogue gets out.
 */
#include "game/waves/LevelCatalog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/core/JsonFieldReader.h"
#include "game/combat/UnitKinds.h"
#include "game/combat/RobotStats.h"
#include "game/waves/StatsContainer.h"
#include "game/waves/WaveGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/TextPrefix.h"
#include "platform/store/Json.h"

namespace game {

namespace {

using platform::JsonRecord;
using platform::Vector3;
using Need = JsonFieldReader::Need;
using Limits = JsonFieldReader::Limits;
// A row names one member to fill, in the fourth place or, behind a nullptr, in the fifth; which
// place it takes follows from the member's type.
template <typename Record>
using NumberField = JsonFieldReader::NumberField<Record>;

// These key lists go to OnlyKnownFields. A new field has to be added here as well as to its
// reader, or files that use it are refused; in return, a misspelt optional key is reported instead
// of being passed over.
constexpr std::array<std::string_view, 3> kFileFields = {"layout", "meanHealthIncrease", "Entries"};
constexpr std::array<std::string_view, 6> kLayoutFields = {"ground", "leftBorder", "rightBorder",
                                                           "wall",   "baseSize",   "bases"};
constexpr std::array<std::string_view, 4> kGroundFields = {"minX", "maxX", "minZ", "maxZ"};
constexpr std::array<std::string_view, 2> kWallFields = {"position", "size"};
constexpr std::array<std::string_view, 8> kWaveFields = {
    "simultaneousWaitTime",     "spawnTime",   "earnings",    "totalEarnings",
    "healthPercentageIncrease", "totalHealth", "waveEntries", "simultaneousWave"};
constexpr std::array<std::string_view, 4> kEntryFields = {"WaitTime", "zombieType", "Amount", "level"};

// The ranges of docs/DATA.md. Every point and ground edge lies within
// kCoordinate, so a field is at most 100 by 100 units: its navigation mesh
// builds in about 0.4 s (bench/navmesh_bench) and its lanes number at most 100.
constexpr Limits kCoordinate{-50, 50};
// Lets 0 through; ReadSize adds the stricter test that a size is above it.
constexpr Limits kSize{0, 100};
constexpr Limits kSeconds{0, 3600};
// Also the cap on a wave's totalHealth. It stays below 2147483647, the top of a 32-bit int.
constexpr Limits kMoney{0, 1e9};
constexpr Limits kPercent{-100, 1000};
constexpr std::size_t kMaxBases = 20;
constexpr std::size_t kMaxWaves = 1000;
// Counted per list, so a wave may have this many main entries and as many side entries again.
constexpr std::size_t kMaxEntries = 100;
// A wave's zombies are counted in an int and each gets a place on the
// progress bar; this many per list is far past anything playable.
constexpr std::int64_t kMaxZombiesPerList = 10000;
// A row sees one number only; that the max edges lie beyond the min edges is checked in
// ReadGround.
constexpr std::array<NumberField<LevelLayout::Ground>, 4> kGroundNumbers{{
    {"minX", Need::Required, kCoordinate, &LevelLayout::Ground::minX},
    {"maxX", Need::Required, kCoordinate, &LevelLayout::Ground::maxX},
    {"minZ", Need::Required, kCoordinate, &LevelLayout::Ground::minZ},
    {"maxZ", Need::Required, kCoordinate, &LevelLayout::Ground::maxZ},
}};
// A wave may leave out any of these. spawnTime has a range of its own because, unlike the other
// times, it may be negative.
constexpr std::array<NumberField<Wave>, 6> kWaveNumbers{{
    {"simultaneousWaitTime", Need::Optional, kSeconds, nullptr, &Wave::simultaneousWaitTime},
    {"spawnTime", Need::Optional, {-3600, 3600}, nullptr, &Wave::spawnTime},
    {"earnings", Need::Optional, kMoney, nullptr, &Wave::earnings},
    {"totalEarnings", Need::Optional, kMoney, nullptr, &Wave::totalEarnings},
    {"healthPercentageIncrease", Need::Optional, kPercent, &Wave::healthPercentageIncrease},
    {"totalHealth", Need::Optional, kMoney, nullptr, &Wave::totalHealth},
}};
// The zombie kind sits between WaitTime and Amount in the file; it is read
// after these.
constexpr std::array<NumberField<WaveEntry>, 3> kEntryNumbers{{
    {"WaitTime", Need::Required, kSeconds, &WaveEntry::WaitTime},
    {"Amount", Need::Required, {0, kMaxZombiesPerList}, nullptr, &WaveEntry::Amount},
    {"level", Need::Required, {1, 200}, nullptr, &WaveEntry::level},
}};

void SetError(std::string* error, std::string message) {
  // A null error is allowed here: the load still fails, only without a message.
  if (error) *error = std::move(message);
}

std::string Number(float value) { return platform::ToLogText(value); }

// "level_12.json" -> 12; no leading zeros, so one number has one name.
std::optional<int> LevelNumber(std::string_view fileName) {
  constexpr std::string_view kPrefix = "level_";
  constexpr std::string_view kSuffix = ".json";
  if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return std::nullopt;
  // The subtraction cannot wrap: "level_" has no dot, so prefix and suffix cannot overlap, and a
  // name that passed both tests has at least 11 characters. "level_.json" leaves no digits and is
  // refused next.
  const std::string_view digits = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  int number = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 and only the end
  // pointer shows the leftover. A number too large for an int is reported through ec.
  if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size()) return std::nullopt;
  return number;
}

bool LevelFiles(const std::filesystem::path& folder, std::string* error, std::vector<std::filesystem::path>& out) {
  // The folder is listed in no fixed order. Sorting by number puts level 10 after level 9, where
  // sorting by name would put it after level 1.
  std::map<int, std::filesystem::path> numbered;
  std::error_code code;
  // Opening and stepping report through code instead of throwing. An error ends the loop just as
  // the last file does, so the test after the loop is what tells the two apart.
  for (auto it = std::filesystem::directory_iterator(folder, code);
       !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
    const std::filesystem::path& path = it->path();
    // Other files may lie in the folder; a .json file with a different name is an error, so a
    // misnamed level cannot go unnoticed.
    if (path.extension() != ".json") continue;
    const std::optional<int> number = LevelNumber(path.filename().string());
    if (!number) {
      SetError(error, path.string() + ": is not named level_<number>.json");
      return false;
    }
    numbered.emplace(*number, path);
  }
  if (code) {
    SetError(error, "Cannot open " + folder.string() + ": " + code.message());
    return false;
  }
  // Numbers must run from 1 without a gap. With files 1, 2 and 4, the third step expects 3, finds
  // 4 and reports level_3.json as missing.
  int expected = 1;
  for (const auto& [number, path] : numbered) {
    if (number != expected) {
      SetError(error, folder.string() + ": level_" + std::to_string(expected) + ".json is missing");
      return false;
    }
    out.push_back(path);
    ++expected;
  }
  // CheckReplayedLevel indexes the second level without a test of its own and relies on this one.
  if (out.size() < 2) {
    SetError(error, folder.string() + ": needs at least two levels, as the second one is replayed after the last");
    return false;
  }
  return true;
}

// A null result means the failure has been reported already, so callers just return false.
const JsonRecord* ObjectField(JsonFieldReader& reader, std::string_view key) {
  const JsonRecord* value = reader.Find(key);
  if (!value) {
    reader.Fail(key, "is missing");
    return nullptr;
  }
  if (!value->is_object()) {
    reader.Fail(key, "must be an object");
    return nullptr;
  }
  return value;
}

bool ReadPoint(JsonFieldReader& reader, std::string_view key, Vector3& out) {
  return reader.Point(key, reader.Find(key), kCoordinate, out);
}

// The range check runs first, so the comparison with 0 sees a point that was read in full. A flat
// size such as 4 by 0 by 1 is refused.
bool ReadSize(JsonFieldReader& reader, std::string_view key, Vector3& out) {
  return reader.Point(key, reader.Find(key), kSize, out) &&
         ((out.x > 0.0f && out.y > 0.0f && out.z > 0.0f) || reader.Fail(key, "must be greater than 0 in x, y and z"));
}

bool ReadGround(JsonFieldReader& layoutReader, std::string* error, LevelLayout::Ground& out) {
  const JsonRecord* object = ObjectField(layoutReader, "ground");
  if (!object) return false;
  // The nested reader keeps the layout's place and puts "ground." before its keys, so a message
  // can tell these fields from the layout's own.
  JsonFieldReader reader(*object, layoutReader.where(), "ground.", error);
  // The edges are compared only after the four numbers were read. Equal edges fail too, as they
  // would leave a ground without area.
  return reader.OnlyKnownFields(kGroundFields) && reader.Numbers<LevelLayout::Ground>(kGroundNumbers, out) &&
         (out.maxX > out.minX || reader.Fail("maxX", "must be greater than minX")) &&
         (out.maxZ > out.minZ || reader.Fail("maxZ", "must be greater than minZ"));
}

bool ReadWall(JsonFieldReader& layoutReader, std::string* error, LevelLayout& out) {
  const JsonRecord* object = ObjectField(layoutReader, "wall");
  if (!object) return false;
  JsonFieldReader reader(*object, layoutReader.where(), "wall.", error);
  return reader.OnlyKnownFields(kWallFields) && ReadPoint(reader, "position", out.wallPosition) &&
         ReadSize(reader, "size", out.wallSize);
}

bool ReadBases(JsonFieldReader& reader, std::vector<Vector3>& out) {
  const JsonRecord* list = nullptr;
  if (!reader.List("bases", list)) return false;
  if (list->empty()) return reader.Fail("bases", "must hold at least one base");
  if (!reader.AtMost("bases", *list, kMaxBases)) return false;
  // Sized only after the cap was checked, and then filled in place, so index i in the file, in the
  // list and in a message is the same base.
  out.assign(list->size(), Vector3{});
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!reader.Point("bases[" + std::to_string(i) + "]", &(*list)[i], kCoordinate, out[i])) return false;
  }
  return true;
}

// The footprint of something standing at `position`, `size` across.
struct Footprint {
  float minX, maxX, minZ, maxZ;

  // The position is the centre: x 2 with size 4 covers 0 to 4. Height plays no part, as the
  // placement rules compare X and Z only.
  Footprint(Vector3 position, Vector3 size)
      : minX(position.x - size.x * 0.5f),
        maxX(position.x + size.x * 0.5f),
        minZ(position.z - size.z * 0.5f),
        maxZ(position.z + size.z * 0.5f) {}

  // Touching the ground's edge still counts as inside, here and in OnGround.
  bool Inside(const LevelLayout::Ground& ground) const {
    return minX >= ground.minX && maxX <= ground.maxX && minZ >= ground.minZ && maxZ <= ground.maxZ;
  }
};

bool OnGround(const LevelLayout::Ground& ground, Vector3 point) {
  return point.x >= ground.minX && point.x <= ground.maxX && point.z >= ground.minZ && point.z <= ground.maxZ;
}

// Zombies come from the spawn field towards -Z onto the wall; soldiers stand
// on the bases behind it and walk round its ends.
bool CheckPlacement(JsonFieldReader& reader, const LevelLayout& layout) {
  const LevelLayout::Ground& ground = layout.ground;
  // Borders with the same X are refused as well, since the field between them would have no width.
  if (!(layout.rightBorder.x > layout.leftBorder.x)) {
    return reader.Fail("rightBorder", "must lie right of leftBorder (X above " + Number(layout.leftBorder.x) + ")");
  }
  if (!OnGround(ground, layout.leftBorder)) return reader.Fail("leftBorder", "lies outside the ground");
  if (!OnGround(ground, layout.rightBorder)) return reader.Fail("rightBorder", "lies outside the ground");

  const Footprint wall(layout.wallPosition, layout.wallSize);
  if (!wall.Inside(ground)) return reader.Fail("wall", "lies outside the ground");
  // The wall is known to lie inside the ground, so this is true only when it touches both sides.
  // On a ground from -10 to 10, a wall from -10 to 9 passes, as its right end leaves a gap.
  if (wall.minX <= ground.minX && wall.maxX >= ground.maxX) {
    return reader.Fail("wall", "spans the whole ground and leaves no way round it");
  }
  // The borders may differ in Z, and the one nearer the wall counts: with 20 and 18 the field
  // starts at 18, and a wall reaching exactly 18 is refused.
  const float fieldStart = std::min(layout.leftBorder.z, layout.rightBorder.z);
  if (!(wall.maxZ < fieldStart)) {
    return reader.Fail("wall", "must stand before the spawn field (it reaches Z " + Number(wall.maxZ) +
                                   ", the field starts at Z " + Number(fieldStart) + ")");
  }
  for (std::size_t i = 0; i < layout.basePositions.size(); ++i) {
    const std::string key = "bases[" + std::to_string(i) + "]";
    const Footprint base(layout.basePositions[i], layout.baseSize);
    if (!base.Inside(ground)) return reader.Fail(key, "lies outside the ground");
    // Strict as well: a base whose front edge touches the wall's back edge is refused.
    if (!(base.maxZ < wall.minZ)) return reader.Fail(key, "must stand behind the wall");
  }
  return true;
}

bool ReadLayout(JsonFieldReader& top, const std::string& fileName, std::string* error, LevelLayout& out) {
  const JsonRecord* object = ObjectField(top, "layout");
  if (!object) return false;
  JsonFieldReader reader(*object, fileName + ": layout", "", error);
  // CheckPlacement has to come last, because it compares ground, borders, wall and bases with one
  // another and needs them all read.
  return reader.OnlyKnownFields(kLayoutFields) && ReadGround(reader, error, out.ground) &&
         ReadPoint(reader, "leftBorder", out.leftBorder) && ReadPoint(reader, "rightBorder", out.rightBorder) &&
         ReadWall(reader, error, out) && ReadSize(reader, "baseSize", out.baseSize) &&
         ReadBases(reader, out.basePositions) && CheckPlacement(reader, out);
}

bool ReadZombieType(JsonFieldReader& reader, WaveEntry::ZombieType& out) {
  const JsonRecord* value = reader.Find("zombieType");
  if (!value) return reader.Fail("zombieType", "is missing");
  // Tested before the line below takes a reference to the string held inside the value.
  if (!value->is_string()) return reader.Fail("zombieType", "must be a zombie kind name");
  const std::string& name = value->get_ref<const std::string&>();
  const auto kind = UnitKinds::ParseZombieType(name);
  if (!kind) return reader.Fail("zombieType", "names an unknown zombie kind \"" + platform::TextPrefix(name) + "\"");
  out = *kind;
  return true;
}

// Summed wide: each entry is in range, but a list of them may pass an int.
bool CheckTotal(JsonFieldReader& waveReader, std::string_view key, const std::vector<WaveEntry>& entries) {
  std::int64_t total = 0;
  for (const WaveEntry& entry : entries) total += entry.Amount;
  // Two entries of 6000 pass one by one and fail here with 12000. The main and the side list are
  // each measured against the limit on their own.
  if (total <= kMaxZombiesPerList) return true;
  return waveReader.Fail(key, "must spawn at most " + std::to_string(kMaxZombiesPerList) + " zombies (it spawns " +
                                  std::to_string(total) + ")");
}

// `label` names an entry of the list in messages ("entry", "side entry").
bool ReadEntries(JsonFieldReader& waveReader, std::string_view key, Need need, std::string_view label,
                 std::string* error, std::vector<WaveEntry>& out) {
  const JsonRecord* list = waveReader.Find(key);
  // A missing optional list counts as read and leaves the output as it came in; a missing required
  // one is an error.
  if (!list) return need == Need::Optional || waveReader.Fail(key, "is missing");
  if (!list->is_array()) return waveReader.Fail(key, "must be a list");
  if (!waveReader.AtMost(key, *list, kMaxEntries)) return false;
  out.assign(list->size(), WaveEntry{});
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Extends the wave's place, giving for instance "level_2.json: wave 3: side entry 0" after the
    // folder. Entries are numbered from 0, like the waves.
    const std::string where = waveReader.where() + ": " + std::string(label) + " " + std::to_string(i);
    if (!(*list)[i].is_object()) {
      SetError(error, where + " must be an object");
      return false;
    }
    WaveEntry& entry = out[i];
    JsonFieldReader reader((*list)[i], where, "", error);
    if (!reader.OnlyKnownFields(kEntryFields) || !reader.Numbers<WaveEntry>(kEntryNumbers, entry) ||
        !ReadZombieType(reader, entry.zombieType)) {
      return false;
    }
  }
  return CheckTotal(waveReader, key, out);
}

// An entry may have an Amount of 0, so a list that is not empty can still spawn nobody.
bool SpawnsAny(const std::vector<WaveEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const WaveEntry& entry) { return entry.Amount > 0; });
}

std::string FieldSpan(const LevelLayout& layout) {
  return "the spawn field from X " + Number(layout.leftBorder.x) + " to " + Number(layout.rightBorder.x);
}

// Asks the wave generator for its lanes, so the verdict here follows the generator's own rule for
// what fits between two borders.
bool HasLane(const LevelLayout& layout) {
  return !WaveGenerator::LanesBetween(layout.leftBorder.x, layout.rightBorder.x).empty();
}

// A main sequence that spawns nobody could never be won, as a wave is won
// when its last zombie dies; side streams need a lane to walk in.
bool ReadWave(const JsonRecord& object, const std::string& where, const LevelLayout& layout, std::string* error,
              Wave& wave) {
  JsonFieldReader reader(object, where, "", error);
  // The lists are read before they are judged. Both tests on the side list let an empty one pass,
  // so an absent list and an empty one alike mean a wave without a side stream.
  return reader.OnlyKnownFields(kWaveFields) && reader.Numbers<Wave>(kWaveNumbers, wave) &&
         ReadEntries(reader, "waveEntries", Need::Required, "entry", error, wave.waveEntries) &&
         ReadEntries(reader, "simultaneousWave", Need::Optional, "side entry", error, wave.simultaneousWave) &&
         (SpawnsAny(wave.waveEntries) || reader.Fail("waveEntries", "must spawn at least one zombie")) &&
         (wave.simultaneousWave.empty() || SpawnsAny(wave.simultaneousWave) ||
          reader.Fail("simultaneousWave", "must spawn at least one zombie")) &&
         (wave.simultaneousWave.empty() || HasLane(layout) ||
          reader.Fail("simultaneousWave", "needs a lane, but " + FieldSpan(layout) + " has none"));
}

// A zombie's health grows ×1.1 a level. Past 2^24 a float no longer changes
// when a shot of 1 is taken off, so such a zombie could not be worn down.
constexpr float kMaxGrownHealth = 16777216.0f;

bool CheckGrownHealth(const Wave& wave, const StatsContainer* stats, const std::string& where, std::string* error) {
  // Without a stats catalogue there is no health to compare, so the level loads with this check
  // left out.
  if (!stats) return true;
  for (const auto* list : {&wave.waveEntries, &wave.simultaneousWave}) {
    for (std::size_t e = 0; e < list->size(); ++e) {
      const WaveEntry& entry = (*list)[e];
      for (const RobotStats* zombie : stats->zombieStatsList) {
        // Only entries whose kind has level stats in the catalogue are measured; a kind without
        // them passes.
        if (zombie->zombieType != entry.zombieType || zombie->levelStats.empty()) continue;
        // The entry's level is within 1 to 200 by now, as ReadWave has run before this check.
        const float health = zombie->GetLevelStats(entry.level).maxHealth;
        // The limit itself is allowed: a health of exactly 16777216 passes.
        if (health <= kMaxGrownHealth) continue;
        SetError(error, where + ": " + (list == &wave.waveEntries ? "entry " : "side entry ") + std::to_string(e) +
                            ": field \"level\" grows zombie \"" + std::string(UnitKinds::Name(entry.zombieType)) +
                            "\" to a health of " + std::to_string(static_cast<long long>(health)) +
                            ", more than 16777216");
        return false;
      }
    }
  }
  return true;
}

// Reads one file whole or not at all. The layout comes before the waves, because a wave with a
// side stream is checked for lanes against the field it is played on.
std::optional<MapLevel> ReadLevel(const std::filesystem::path& file, const StatsContainer* statsContainer,
                                  std::string* error) {
  const std::optional<JsonRecord> document = platform::LoadJsonFile(file, error);
  if (!document) return std::nullopt;
  MapLevel level;
  level.file = file.string();
  if (!document->is_object()) {
    SetError(error, level.file + ": must hold an object with \"layout\" and \"Entries\"");
    return std::nullopt;
  }
  JsonFieldReader top(*document, level.file, "", error);
  const JsonRecord* waves = nullptr;
  if (!top.OnlyKnownFields(kFileFields) || !ReadLayout(top, level.file, error, level.layout) ||
      !top.Float("meanHealthIncrease", Need::Optional, kPercent, level.waves.meanHealthIncrease) ||
      !top.List("Entries", waves) || !top.AtMost("Entries", *waves, kMaxWaves)) {
    return std::nullopt;
  }
  if (waves->empty()) {
    top.Fail("Entries", "must hold at least one wave");
    return std::nullopt;
  }
  // A plain pointer, not owned by the level; whoever reads it later needs the container to be
  // alive still.
  level.waves.statsContainer = statsContainer;
  level.waves.Entries.assign(waves->size(), Wave{});
  for (std::size_t i = 0; i < waves->size(); ++i) {
    // Waves are numbered from 0 in messages, matching the index into Entries: the third wave is
    // "wave 2".
    const std::string where = level.file + ": wave " + std::to_string(i);
    if (!(*waves)[i].is_object()) {
      SetError(error, where + " must be an object");
      return std::nullopt;
    }
    // ReadWave must succeed first, since the health check goes by the kinds and levels it filled
    // in.
    if (!ReadWave((*waves)[i], where, level.layout, error, level.waves.Entries[i]) ||
        !CheckGrownHealth(level.waves.Entries[i], statsContainer, where, error)) {
      return std::nullopt;
    }
  }
  return level;
}

// Testing for an empty list is enough here, because ReadWave has refused side lists that spawn
// nobody.
bool HasSideStream(const EnemyLevelWaves& waves) {
  return std::any_of(waves.Entries.begin(), waves.Entries.end(),
                     [](const Wave& wave) { return !wave.simultaneousWave.empty(); });
}

// Past the last level the second level's waves are played on whichever
// level's field is showing, so its side streams need a lane on every field.
bool CheckReplayedLevel(const std::vector<MapLevel>& levels, std::string* error) {
  // Index 1 is level_2.json. That its own field has a lane was settled when it was read; the loop
  // below is there for the other levels' fields.
  const MapLevel& replayed = levels[1];
  if (!HasSideStream(replayed.waves)) return true;
  for (const MapLevel& level : levels) {
    if (!HasLane(level.layout)) {
      SetError(error, level.file + ": layout: " + FieldSpan(level.layout) + " has no lane for the side streams of " +
                          std::filesystem::path(replayed.file).filename().string() +
                          ", which is replayed after the last level");
      return false;
    }
  }
  return true;
}

}  // namespace

// Reads in file order, so position 0 holds level 1. The first level that fails ends the load, and
// the levels read before it are dropped with the local catalogue.
std::optional<LevelCatalog> LevelCatalog::Load(const std::filesystem::path& folder,
                                               const StatsContainer* statsContainer, std::string* error) {
  std::vector<std::filesystem::path> files;
  if (!LevelFiles(folder, error, files)) return std::nullopt;
  LevelCatalog catalog;
  catalog.levels_.reserve(files.size());
  for (const std::filesystem::path& file : files) {
    std::optional<MapLevel> level = ReadLevel(file, statsContainer, error);
    if (!level) return std::nullopt;
    catalog.levels_.push_back(std::move(*level));
  }
  // Has to wait for the full list, since a field read last can be the one without a lane.
  if (!CheckReplayedLevel(catalog.levels_, error)) return std::nullopt;
  return catalog;
}

// The pointers lead into levels_, so they hold only while this catalogue lives and its list is not
// changed. Entry n belongs to level n + 1, and a caller can change the waves through it.
std::vector<EnemyLevelWaves*> LevelCatalog::waves() {
  std::vector<EnemyLevelWaves*> lists;
  lists.reserve(levels_.size());
  for (MapLevel& level : levels_) lists.push_back(&level.waves);
  return lists;
}

}  // namespace game
