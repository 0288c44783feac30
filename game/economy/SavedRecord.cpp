/*
 * Parses stored text into a JSON object and copies single members out of it with a type check.
 * Callers run Parse first, then call the Read functions on variables that already hold their
 * defaults, because a rejected member leaves its variable untouched.
 */
#include "game/economy/SavedRecord.h"

#include <cmath>
#include <limits>

namespace game {

std::optional<platform::JsonRecord> SavedRecord::Parse(std::string_view text, std::string_view recordName,
                                                       std::string* error) {
  std::optional<platform::JsonRecord> record = platform::ParseJson(text, error);
  if (!record) return std::nullopt;
  if (!record->is_object()) {
    if (error) *error = std::string(recordName) + ": must be an object";
    return std::nullopt;
  }
  for (auto member = record->begin(); member != record->end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    member = member->is_null() ? record->erase(member) : std::next(member);
  }
  return record;
}

void SavedRecord::ReadFloat(const platform::JsonRecord& record, const char* member, float& out) {
  const auto found = record.find(member);
  if (found == record.end() || !found->is_number()) return;
  const float value = found->get<float>();
  // The check comes after narrowing to float, so a number such as 1e300, which has no finite float
  // value, is refused too.
  if (std::isfinite(value)) out = value;
}

void SavedRecord::ReadInt(const platform::JsonRecord& record, const char* member, int& out) {
  const auto found = record.find(member);
  if (found == record.end() || !found->is_number()) return;
  const double value = found->get<double>();
  // Checked as a double, which holds both int limits exactly, because casting a value outside them
  // is undefined. A fraction is cut toward zero: 3.9 gives 3.
  if (std::isfinite(value) && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
    out = static_cast<int>(value);
  }
}

void SavedRecord::ReadBool(const platform::JsonRecord& record, const char* member, bool& out) {
  const auto found = record.find(member);
  if (found != record.end() && found->is_boolean()) out = found->get<bool>();
}

}  // namespace game
