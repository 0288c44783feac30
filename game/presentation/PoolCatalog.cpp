/*
 * Turns the pools data file into four checked lists of pool records, or into one error message and
 * no catalog at all. Load opens the file, checks the top level and the list lengths, then runs
 * ReadSection once per list with a pair of readers: one for the tag, one for the remaining fields.
 * The tag is read first because it identifies the entry in later messages and is what the
 * duplicate check compares. Failures travel up as false, with the text already written to the
 * shared error string.
 */
#include "game/presentation/PoolCatalog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "game/core/JsonFieldReader.h"
#include "platform/core/TextPrefix.h"
#include "game/presentation/PoolTags.h"
#include "platform/core/Check.h"
#include "platform/store/Json.h"

namespace game {

namespace {

using platform::JsonRecord;
using Need = JsonFieldReader::Need;
using Limits = JsonFieldReader::Limits;
using TemplateCheck = PoolCatalog::TemplateCheck;

// These name lists are what OnlyKnownFields accepts, so a new field has to be added here as well
// as to its reader, or files that use it are refused.
constexpr std::array<std::string_view, 4> kFileFields = {"coinPools", "pools", "particlePools", "moneySpawnerPools"};
constexpr std::array<std::string_view, 3> kCoinPoolFields = {"tag", "coinTemplate", "size"};
constexpr std::array<std::string_view, 3> kPoolFields = {"tag", "template", "size"};
// Particle entries spell their count "initialSize"; the plain "size" of the other lists is not a
// known field here.
constexpr std::array<std::string_view, 3> kParticlePoolFields = {"tag", "template", "initialSize"};

// Every pooled object is made at start-up, so a pool's size is memory spent
// before the first frame (docs/DATA.md).
constexpr Limits kPoolSize{0, 1000};
// Together with kPoolSize this bounds one list at 64 * 1000 = 64000 objects.
constexpr std::size_t kMaxPoolsPerList = 64;

void SetError(std::string* error, std::string message) {
  // Callers may pass no error string; the result is then still a failure, just without its text.
  if (error) *error = std::move(message);
}

constexpr std::string_view kParticlePrefix = "Particle_";

std::string Quoted(std::string_view text) { return "\"" + platform::TextPrefix(text) + "\""; }

// A tag is written as its name or its number; anything else is refused
// rather than guessed.
template <typename Tag>
bool ReadTag(JsonFieldReader& reader, Tag& out, std::optional<Tag> (*byName)(std::string_view),
             std::optional<Tag> (*byValue)(std::int64_t)) {
  const JsonRecord* value = reader.Find("tag");
  if (!value) return reader.Fail("tag", "is missing");
  std::optional<Tag> tag;
  if (value->is_string()) {
    tag = byName(value->get_ref<const std::string&>());
  } else if (value->is_number_unsigned()) {
    const std::uint64_t number = value->get<std::uint64_t>();
    // A number above the int64 maximum would turn negative in the cast and could match the wrong
    // tag. It skips the conversion instead, leaves tag unset and is refused below as an unknown
    // value.
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      tag = byValue(static_cast<std::int64_t>(number));
    }
  } else if (value->is_number_integer()) {
    tag = byValue(value->get<std::int64_t>());
  } else {
    // Fractions, booleans, null, lists and objects end up here; even 1.0 is refused, since it is
    // not stored as an integer.
    return reader.Fail("tag", "must be a tag name or its number");
  }
  if (!tag) return reader.Fail("tag", "has unknown value " + platform::TextPrefix(platform::ToCompactJson(*value)));
  out = *tag;
  return true;
}

// Units are pooled by their spawners, never here; a particle pool holds
// particle templates ("Particle_...") and no other pool does.
bool ReadTemplate(JsonFieldReader& reader, std::string_view key, const TemplateCheck& hasTemplate, bool particles,
                  std::string& out) {
  if (!reader.String(key, Need::Required, out)) return false;
  // Asked before the prefix rules, so a misspelt name is reported as unknown rather than as the
  // wrong kind of template.
  if (!hasTemplate(out)) return reader.Fail(key, "names an unknown object template " + Quoted(out));
  const bool unit = out.starts_with("Robot_") || out.starts_with("Zombie_");
  // The comparison refuses both mismatches: "Particle_Puff" in a coin pool (true against false)
  // and "Coin" in a particle pool (false against true). Unit names are refused in either case.
  if (unit || out.starts_with(kParticlePrefix) != particles) {
    return reader.Fail(key, std::string(particles ? "must name a particle template (Particle_...)"
                                                  : "must not name a unit or particle template") +
                                ", not " + Quoted(out));
  }
  return true;
}

bool ReadPoolTag(JsonFieldReader& reader, PoolingSystem::PoolTag& out) {
  return ReadTag(reader, out, &PoolTags::ParsePoolTag, &PoolTags::PoolTagFromValue);
}

bool ReadParticlePoolTag(JsonFieldReader& reader, ParticlePool::ParticlePoolTag& out) {
  return ReadTag(reader, out, &PoolTags::ParseParticlePoolTag, &PoolTags::ParticlePoolTagFromValue);
}

bool ReadStringTag(JsonFieldReader& reader, std::string& out) {
  if (!reader.String("tag", Need::Required, out)) return false;
  return !out.empty() || reader.Fail("tag", "must not be empty");
}

// One overload per tag type lets ReadSection name any record's tag. The string version returns a
// view into the record, so it must be used while the record is alive.
std::string_view TagName(PoolingSystem::PoolTag tag) { return PoolTags::Name(tag); }
std::string_view TagName(ParticlePool::ParticlePoolTag tag) { return PoolTags::Name(tag); }
std::string_view TagName(const std::string& tag) { return tag; }

// One list of the file. `readTag` reads an entry's tag, so that every later
// problem can name the entry by it; `readRest` reads its other fields.
template <typename Record, typename ReadTagFn, typename ReadRestFn>
bool ReadSection(const JsonRecord& list, const std::string& fileName, std::string_view listName,
                 std::span<const std::string_view> knownFields, ReadTagFn readTag, ReadRestFn readRest,
                 std::string* error, std::vector<Record>& out) {
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonRecord& entry = list[i];
    // Until the tag is known, the entry can only be named by its zero-based position, as in "pools
    // entry 2".
    const std::string entryWhere = fileName + ": " + std::string(listName) + " entry " + std::to_string(i);
    if (!entry.is_object()) {
      SetError(error, entryWhere + " must be an object");
      return false;
    }
    Record record;
    JsonFieldReader identity(entry, entryWhere, "", error);
    if (!readTag(identity, record.tag)) return false;

    const std::string where = fileName + ": " + std::string(listName) + " " + Quoted(TagName(record.tag));
    // Compares parsed tags, so an enum tag written once by name and once by number counts as
    // listed twice. The linear search stays short because Load caps the list length first.
    const bool listed =
        std::any_of(out.begin(), out.end(), [&record](const Record& other) { return other.tag == record.tag; });
    if (listed) {
      SetError(error, where + " is listed twice");
      return false;
    }
    JsonFieldReader reader(entry, where, "", error);
    // Unknown fields are checked first, so a misspelt "size" is reported under the name the file
    // uses and not as a missing field.
    if (!reader.OnlyKnownFields(knownFields) || !readRest(reader, record)) return false;
    out.push_back(std::move(record));
  }
  return true;
}

}  // namespace

std::optional<PoolCatalog> PoolCatalog::Load(const std::filesystem::path& file, const TemplateCheck& hasTemplate,
                                             std::string* error) {
  // An empty check is a caller's mistake, not a data error: calling an empty std::function in
  // ReadTemplate would throw.
  LH_CHECK(hasTemplate && "the catalog checks every pool's object template");
  const std::optional<JsonRecord> document = platform::LoadJsonFile(file, error);
  if (!document) return std::nullopt;
  const std::string fileName = file.string();
  if (!document->is_object()) {
    SetError(error, fileName + ": must hold an object with the four pool lists");
    return std::nullopt;
  }
  JsonFieldReader top(*document, fileName, "", error);
  // These point into `document`, which therefore has to outlive the reading of all four sections.
  const JsonRecord* coinPools = nullptr;
  const JsonRecord* pools = nullptr;
  const JsonRecord* particlePools = nullptr;
  const JsonRecord* moneySpawnerPools = nullptr;
  // The order matters: the List calls set the pointers that the AtMost calls dereference, and ||
  // stops at the first failure, so a null pointer is not reached. Lengths are capped before
  // ReadSection reserves memory for them.
  if (!top.OnlyKnownFields(kFileFields) || !top.List("coinPools", coinPools) || !top.List("pools", pools) ||
      !top.List("particlePools", particlePools) || !top.List("moneySpawnerPools", moneySpawnerPools) ||
      !top.AtMost("coinPools", *coinPools, kMaxPoolsPerList) || !top.AtMost("pools", *pools, kMaxPoolsPerList) ||
      !top.AtMost("particlePools", *particlePools, kMaxPoolsPerList) ||
      !top.AtMost("moneySpawnerPools", *moneySpawnerPools, kMaxPoolsPerList)) {
    return std::nullopt;
  }

  // The readers hold hasTemplate by reference, which is enough because they are used only within
  // this call.
  const auto readCoinPool = [&hasTemplate](JsonFieldReader& reader, PoolingSystem::CoinPool& pool) {
    return ReadTemplate(reader, "coinTemplate", hasTemplate, false, pool.coinTemplate) &&
           reader.Int32("size", Need::Required, kPoolSize, pool.size);
  };
  // Generic over the record, since PoolingSystem::Pool and MoneySpawner::Pool are separate types
  // with the same field names.
  const auto readPool = [&hasTemplate](JsonFieldReader& reader, auto& pool) {
    return ReadTemplate(reader, "template", hasTemplate, false, pool.templateName) &&
           reader.Int32("size", Need::Required, kPoolSize, pool.size);
  };
  const auto readParticlePool = [&hasTemplate](JsonFieldReader& reader, ParticlePool::ParticlePoolData& pool) {
    return ReadTemplate(reader, "template", hasTemplate, true, pool.templateName) &&
           reader.Int32("initialSize", Need::Required, kPoolSize, pool.initialSize);
  };

  // Filled section by section; if a later one fails, the lists already read are dropped with it,
  // so a caller gets a whole catalog or none.
  PoolCatalog catalog;
  if (!ReadSection(*coinPools, fileName, "coinPools", kCoinPoolFields, &ReadPoolTag, readCoinPool, error,
                   catalog.coinPools) ||
      !ReadSection(*pools, fileName, "pools", kPoolFields, &ReadPoolTag, readPool, error, catalog.pools) ||
      !ReadSection(*particlePools, fileName, "particlePools", kParticlePoolFields, &ReadParticlePoolTag,
                   readParticlePool, error, catalog.particlePools) ||
      !ReadSection(*moneySpawnerPools, fileName, "moneySpawnerPools", kPoolFields, &ReadStringTag, readPool, error,
                   catalog.moneySpawnerPools)) {
    return std::nullopt;
  }
  return catalog;
}

}  // namespace game
