/*
 * Reads the guided wave's setup from a JSON file, or supplies a built-in one. Loading is all or
 * nothing: each check stops at the first failure and returns no catalog, with the message left in
 * the caller's error string if one was given. Zombies are read one by one into a local catalog
 * that is handed out only when every field has passed.
 */
#include "game/flow/TutorialCatalog.h"

#include <array>
#include <string_view>

#include "game/core/JsonFieldReader.h"
#include "platform/core/TextPrefix.h"
#include "game/combat/UnitKinds.h"
#include "platform/store/Json.h"

namespace game {

namespace {

using platform::JsonRecord;
using Need = JsonFieldReader::Need;
using Limits = JsonFieldReader::Limits;

constexpr std::array<std::string_view, 4> kFields = {"zombies", "handTarget", "baseHandOffset", "startMoney"};
constexpr std::array<std::string_view, 3> kZombieFields = {"kind", "level", "position"};

// The ranges of docs/DATA.md: a field is at most 100 across, so are the
// points on it; the offset stays within a few bases of base 0.
constexpr Limits kCoordinate{-100, 100};
constexpr Limits kOffset{-10, 10};
constexpr Limits kLevel{1, 200};
// The upper limit still fits the 32-bit integer that startMoney is read into.
constexpr Limits kMoney{0, 1e9};
constexpr std::size_t kMaxZombies = 20;

bool ReadZombie(const JsonRecord& entry, const std::string& where, std::string* error, TutorialCatalog::Zombie& out) {
  if (!entry.is_object()) {
    if (error) *error = where + ": must be an object with \"kind\" and \"position\"";
    return false;
  }
  JsonFieldReader reader(entry, where, "", error);
  std::string kind;
  // Unknown names are refused first, so a misspelled "level" is reported instead of quietly
  // falling back to the default.
  if (!reader.OnlyKnownFields(kZombieFields) || !reader.String("kind", Need::Required, kind)) return false;
  const std::optional<RobotKinds::ZombieType> parsed = UnitKinds::ParseZombieType(kind);
  if (!parsed) return reader.Fail("kind", "names no zombie kind (\"" + platform::TextPrefix(kind) + "\")");
  out.kind = *parsed;
  // An absent level leaves the value the entry was created with; a level that is given must lie
  // from 1 to 200.
  return reader.Int32("level", Need::Optional, kLevel, out.level) &&
         reader.Point("position", reader.Find("position"), kCoordinate, out.position);
}

}  // namespace

TutorialCatalog TutorialCatalog::Default() {
  TutorialCatalog catalog;
  // Only the zombies are set here; the other members keep their initial values.
  catalog.zombies = {{RobotKinds::ZombieType::Basic, 1, {-1.0f, 0.0f, 16.0f}},
                     {RobotKinds::ZombieType::Basic, 1, {1.5f, 0.0f, 20.0f}}};
  return catalog;
}

std::optional<TutorialCatalog> TutorialCatalog::Load(const std::filesystem::path& file, std::string* error) {
  const std::optional<JsonRecord> document = platform::LoadJsonFile(file, error);
  if (!document) return std::nullopt;
  if (!document->is_object()) {
    if (error) *error = file.string() + ": must hold an object with \"zombies\" and \"handTarget\"";
    return std::nullopt;
  }
  TutorialCatalog catalog;
  JsonFieldReader top(*document, file.string(), "", error);
  const JsonRecord* zombies = nullptr;
  if (!top.OnlyKnownFields(kFields) || !top.List("zombies", zombies)) return std::nullopt;
  // The guided wave ends when its last zombie falls: without one it never starts.
  if (zombies->empty()) {
    top.Fail("zombies", "must hold at least one zombie");
    return std::nullopt;
  }
  if (!top.AtMost("zombies", *zombies, kMaxZombies)) return std::nullopt;
  // Sized up front, so each entry is filled in place.
  catalog.zombies.assign(zombies->size(), {});
  for (std::size_t i = 0; i < zombies->size(); ++i) {
    // Counted from 0, so the second entry is reported as "zombie 1".
    const std::string where = file.string() + ": zombie " + std::to_string(i);
    if (!ReadZombie((*zombies)[i], where, error, catalog.zombies[i])) return std::nullopt;
  }
  // All three are required to pass, and the first that fails ends the chain.
  if (!top.Point("handTarget", top.Find("handTarget"), kCoordinate, catalog.handTarget) ||
      !top.Point("baseHandOffset", top.Find("baseHandOffset"), kOffset, catalog.baseHandOffset) ||
      !top.Int32("startMoney", Need::Required, kMoney, catalog.startMoney)) {
    return std::nullopt;
  }
  return catalog;
}

}  // namespace game
