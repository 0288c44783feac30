/*
 * Turns the world map's JSON file into a WorldMapCatalog, or builds a zigzag one without a file.
 * Load checks field by field through one JsonFieldReader, which carries the file name and the
 * error text, then compares the fields that limit each other. A caller gets a whole catalog or
 * nothing, as a half-filled one is a dropped local.
 */
#include "game/flow/WorldMapCatalog.h"

#include <array>
#include <string_view>

#include "game/core/JsonFieldReader.h"
#include "platform/store/Json.h"

namespace game {

namespace {

using platform::JsonRecord;
using Need = JsonFieldReader::Need;
using Limits = JsonFieldReader::Limits;

constexpr std::array<std::string_view, 8> kFields = {"tiles",   "cameraHeight", "xLimits",   "zLimits",
                                                     "minZoom", "maxZoom",      "startZoom", "nextLevelStartMoney"};

// The ranges of docs/DATA.md. The map lies apart from the field, so its
// coordinates may reach further; a field of view outside 1 to 170 degrees
// is no picture at all.
constexpr Limits kCoordinate{-1000, 1000};
constexpr Limits kHeight{1, 1000};
constexpr Limits kZoom{1, 170};
constexpr Limits kMoney{0, 1e9};
constexpr std::size_t kMaxTiles = 100;

bool ReadTiles(JsonFieldReader& top, std::vector<platform::Vector3>& out) {
  const JsonRecord* list = nullptr;
  if (!top.List("tiles", list)) return false;
  // Every map level needs a tile to stand on.
  if (list->empty()) return top.Fail("tiles", "must hold at least one tile");
  // Checked before `out` is sized, so an oversized list is refused without allocating its points.
  if (!top.AtMost("tiles", *list, kMaxTiles)) return false;
  out.assign(list->size(), {});
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The index goes into the key, so a bad third tile is reported as tiles[2].
    if (!top.Point("tiles[" + std::to_string(i) + "]", &(*list)[i], kCoordinate, out[i])) return false;
  }
  return true;
}

// A (min, max) pair, each within kCoordinate, min not above max.
bool ReadLimits(JsonFieldReader& top, std::string_view key, float (&out)[2]) {
  const JsonRecord* pair = nullptr;
  if (!top.List(key, pair)) return false;
  if (pair->size() != 2) return top.Fail(key, "must hold two numbers, [min, max]");
  for (std::size_t i = 0; i < 2; ++i) {
    const JsonRecord& value = (*pair)[i];
    if (!value.is_number()) return top.Fail(key, "must hold two numbers, [min, max]");
    const double number = value.get<double>();
    // Negated so that a NaN, for which both comparisons are false, is refused too; the test runs
    // on the double, before it is narrowed.
    if (!(number >= kCoordinate.min && number <= kCoordinate.max)) {
      return top.Fail(key, "must lie between -1000 and 1000");
    }
    out[i] = static_cast<float>(number);
  }
  // Equal ends pass, so [5, 5] is a valid pair.
  if (out[0] > out[1]) return top.Fail(key, "must not have its min above its max");
  return true;
}

}  // namespace

// For three levels the tiles are (-4, 0, 200), (4, 0, 208) and (-4, 0, 216), with x limits -8 to 8
// and z limits 190 to 216. The camera height keeps the struct's own default.
WorldMapCatalog WorldMapCatalog::Default(std::size_t levelCount) {
  constexpr float kSide = 4.0f;
  constexpr float kStep = 8.0f;
  constexpr float kFirstZ = 200.0f;
  WorldMapCatalog catalog;
  // One tile even for no levels, as back() below needs a non-empty list.
  const std::size_t count = levelCount == 0 ? 1 : levelCount;
  for (std::size_t i = 0; i < count; ++i) {
    catalog.tiles.push_back({i % 2 == 0 ? -kSide : kSide, 0.0f, kFirstZ + kStep * static_cast<float>(i)});
  }
  catalog.xLimits[0] = -2.0f * kSide;
  catalog.xLimits[1] = 2.0f * kSide;
  catalog.zLimits[0] = kFirstZ - 10.0f;
  catalog.zLimits[1] = catalog.tiles.back().z;
  catalog.minZoom = 20.0f;
  catalog.maxZoom = 80.0f;
  catalog.startZoom = 60.0f;
  catalog.nextLevelStartMoney = 100;
  return catalog;
}

std::optional<WorldMapCatalog> WorldMapCatalog::Load(const std::filesystem::path& file, std::string* error) {
  const std::optional<JsonRecord> document = platform::LoadJsonFile(file, error);
  if (!document) return std::nullopt;
  if (!document->is_object()) {
    if (error) *error = file.string() + ": must hold an object with \"tiles\" and the map camera's limits";
    return std::nullopt;
  }
  WorldMapCatalog catalog;
  JsonFieldReader top(*document, file.string(), "", error);
  // The chain stops at the first reader that fails, so the fields after it are not read.
  if (!top.OnlyKnownFields(kFields) || !ReadTiles(top, catalog.tiles) ||
      !top.Float("cameraHeight", Need::Required, kHeight, catalog.cameraHeight) ||
      !ReadLimits(top, "xLimits", catalog.xLimits) || !ReadLimits(top, "zLimits", catalog.zLimits) ||
      !top.Float("minZoom", Need::Required, kZoom, catalog.minZoom) ||
      !top.Float("maxZoom", Need::Required, kZoom, catalog.maxZoom) ||
      !top.Float("startZoom", Need::Required, kZoom, catalog.startZoom) ||
      !top.Int32("nextLevelStartMoney", Need::Required, kMoney, catalog.nextLevelStartMoney)) {
    return std::nullopt;
  }
  // Each zoom has passed its own range by now; this catches pairs such as 50 and 40. It comes
  // before the start check, which no value could pass with the bounds crossed.
  if (catalog.minZoom > catalog.maxZoom) {
    top.Fail("minZoom", "must not lie above maxZoom");
    return std::nullopt;
  }
  if (catalog.startZoom < catalog.minZoom || catalog.startZoom > catalog.maxZoom) {
    top.Fail("startZoom", "must lie between minZoom and maxZoom");
    return std::nullopt;
  }
  return catalog;
}

}  // namespace game
