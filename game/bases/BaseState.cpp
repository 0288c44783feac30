/*
 * Keeps the robot kinds unlocked for one base and converts them to and from a settings string.
 * Saving joins the names with commas under a key made from the base's id; loading splits that text
 * and replaces the list. The assigned kind is not stored, and loading leaves it untouched.
 * Unlocking has to come before assigning, and neither of them saves by itself.
 */
#include "game/bases/BaseState.h"

#include <algorithm>
#include <charconv>

#include "game/bases/BaseID.h"
#include "game/combat/UnitKinds.h"
#include "platform/store/Settings.h"

namespace game {

namespace {

constexpr const char* kUnlockedRobotsPrefix = "UnlockedRobots_";

}  // namespace

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The name is tried first, then the piece as a decimal number. The number must use up the whole
// piece, so "3x" is rejected rather than read as 3.
std::optional<RobotKinds::RobotType> ParsePiece(std::string_view piece) {
  if (piece.empty()) return std::nullopt;
  if (const auto byName = UnitKinds::ParseRobotType(piece)) return byName;
  std::int64_t number = 0;
  const auto [end, status] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
  if (status != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return UnitKinds::RobotTypeFromValue(number);
}

}  // namespace

bool BaseState::IsRobotUnlocked(RobotType type) const {
  return std::find(unlockedRobots.begin(), unlockedRobots.end(), type) != unlockedRobots.end();
}

bool BaseState::IsRobotAssigned(RobotType type) const { return assignedRobot && *assignedRobot == type; }

void BaseState::UnlockRobot(RobotType type) {
  if (!IsRobotUnlocked(type)) unlockedRobots.push_back(type);
}

void BaseState::AssignRobot(RobotType type) {
  if (IsRobotUnlocked(type)) assignedRobot = type;
}

void BaseState::SaveUnlockedRobots() const {
  if (!baseId) return;
  // Assigning into the kept string reuses its room. The result must equal UnlockedRobotsKey for
  // the same id, because loading asks for that key.
  saveKey_ = kUnlockedRobotsPrefix;
  // The longest 32-bit number, "-2147483648", takes 11 characters, so the conversion fits.
  char number[12];
  const auto written = std::to_chars(number, number + sizeof number, baseId->value);
  saveKey_.append(number, written.ptr);
  JoinRobots(unlockedRobots, saveText_);
  platform::Settings::Store().SetString(saveKey_, saveText_);
}

void BaseState::LoadUnlockedRobots() {
  if (!baseId) return;
  unlockedRobots = ParseRobots(platform::Settings::Store().GetString(UnlockedRobotsKey(baseId->value)));
}

void BaseState::ResetBase() {
  unlockedRobots.clear();
  assignedRobot.reset();
  SaveUnlockedRobots();
}

std::string BaseState::UnlockedRobotsKey(int id) { return kUnlockedRobotsPrefix + std::to_string(id); }

std::string BaseState::JoinRobots(const std::vector<RobotType>& robots) {
  std::string text;
  JoinRobots(robots, text);
  return text;
}

void BaseState::JoinRobots(const std::vector<RobotType>& robots, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < robots.size(); ++i) {
    if (i > 0) out += ',';
    out += UnitKinds::Name(robots[i]);
  }
}

std::vector<BaseState::RobotType> BaseState::ParseRobots(std::string_view text) {
  std::vector<RobotType> robots;
  // "Pistol, Sniper,,Pistol" yields Pistol and Sniper: the space is trimmed, the empty piece
  // parses to nothing and the repeat is found in the list. Without a comma the piece is the whole
  // rest, and the loop ends after it.
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view piece = Trimmed(text.substr(0, comma));
    const std::optional<RobotType> type = ParsePiece(piece);
    if (type && std::find(robots.begin(), robots.end(), *type) == robots.end()) robots.push_back(*type);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return robots;
}

}  // namespace game
