/*
 * Looks up, checks and copies single fields of a JSON object, keeping one shared failure state
 * across the reads. Each typed reader goes through Present, then tests the JSON type and any
 * range, and writes `out` last, so a failed read leaves the caller's value untouched. Fail is the
 * one place that clears ok_, and nothing sets it back.
 */
#include "game/combat/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

using platform::JsonRecord;

// The object is held by reference and the error text by pointer, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const JsonRecord& object, std::string where, std::string prefix, std::string* error)
    : object_(object), where_(std::move(where)), prefix_(std::move(prefix)), error_(error) {}

const JsonRecord* JsonFieldReader::Find(std::string_view key) const {
  // A record that is not an object counts as having no keys, so a required field in it is reported
  // as missing.
  if (!object_.is_object()) return nullptr;
  const auto found = object_.find(key);
  return found != object_.end() ? &*found : nullptr;
}

bool JsonFieldReader::OnlyKnownFields(std::span<const std::string_view> known) {
  if (!ok_) return false;
  for (const auto& [key, value] : object_.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) return Fail(key, "is not a known field");
  }
  return true;
}

bool JsonFieldReader::String(std::string_view key, Need need, std::string& out) {
  const JsonRecord* value = Present(key, need);
  // Null has two meanings here, told apart by ok_: true for an optional field left out, false for
  // a missing required one or an earlier failure.
  if (!value) return ok_;
  if (!value->is_string()) return Fail(key, "must be a string");
  out = value->get<std::string>();
  return true;
}

bool JsonFieldReader::Float(std::string_view key, Need need, Range range, float& out) {
  const JsonRecord* value = Present(key, need);
  if (!value) return ok_;
  if (!value->is_number()) return Fail(key, "must be a number");
  const float number = value->get<float>();
  if (!CheckRange(key, range, number)) return false;
  out = number;
  return true;
}

bool JsonFieldReader::Int32(std::string_view key, Need need, Range range, std::int32_t& out) {
  const JsonRecord* value = Present(key, need);
  if (!value) return ok_;
  if (!value->is_number()) return Fail(key, "must be a whole number");
  std::int64_t number = 0;
  if (value->is_number_unsigned()) {
    const std::uint64_t unsignedNumber = value->get<std::uint64_t>();
    // Tested before the cast, because 18446744073709551615 would turn into -1 as a signed number
    // and pass the int32 test below.
    if (unsignedNumber > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return Fail(key, "is out of range");
    }
    number = static_cast<std::int64_t>(unsignedNumber);
  } else if (value->is_number_integer()) {
    number = value->get<std::int64_t>();
  } else {
    const float real = value->get<float>();
    if (std::trunc(real) != real) return Fail(key, "must be a whole number");
    // Converting a float beyond int64 is undefined, so huge values and infinity stop here. 3e9
    // gets through and is caught by the int32 test.
    if (std::fabs(real) > 4.0e9f) return Fail(key, "is out of range");
    number = static_cast<std::int64_t>(real);
  }
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    return Fail(key, "is out of range");
  }
  // Rounding to float can't change the sign or make a nonzero number zero, which is all the ranges
  // ask about.
  if (!CheckRange(key, range, static_cast<float>(number))) return false;
  out = static_cast<std::int32_t>(number);
  return true;
}

bool JsonFieldReader::List(std::string_view key, const JsonRecord*& out) {
  const JsonRecord* value = Present(key, Need::Required);
  if (!value) return false;
  if (!value->is_array()) return Fail(key, "must be a list");
  out = value;
  return true;
}

bool JsonFieldReader::Fail(std::string_view key, std::string_view problem) {
  // Only the first problem is written, and a null error pointer just drops the text.
  if (ok_ && error_) {
    *error_ = where_ + ": field \"" + prefix_ + std::string(key) + "\" " + std::string(problem);
  }
  ok_ = false;
  return false;
}

const JsonRecord* JsonFieldReader::Present(std::string_view key, Need need) {
  if (!ok_) return nullptr;
  const JsonRecord* value = Find(key);
  if (!value && need == Need::Required) Fail(key, "is missing");
  return value;
}

bool JsonFieldReader::CheckRange(std::string_view key, Range range, float value) {
  switch (range) {
    case Range::Any:
      return true;
    case Range::NotNegative:
      return value >= 0.0f || Fail(key, "must not be negative");
    case Range::Positive:
      return value > 0.0f || Fail(key, "must be greater than 0");
  }
  return true;
}

}  // namespace game
