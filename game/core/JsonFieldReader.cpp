/*
 * Turns the fields of one JSON object into typed values, testing first the type, then the range,
 * and writing to `out` last, so a refused field leaves the caller's value as it was. Keyed reads
 * look their value up through Present, which finds nothing once a read has failed. Refusals end in
 * Fail, which keeps the first problem's text and clears `ok_`. The object is held by reference and
 * the error text by pointer, so both must outlive the reader.
 */
#include "game/core/JsonFieldReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/TextPrefix.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"

namespace game {

using platform::JsonRecord;

namespace {

// 2000000000 rather than 2e+09: a data author compares it with the file.
std::string NumberText(double value) {
  // Below this limit a whole double is exact and fits an int64, so the cast is well defined.
  // Infinity passes the trunc test but not the limit, and NaN fails the trunc test; both go to the
  // float text, as 0.5 does.
  constexpr double kPlainLimit = 1e15;
  if (std::trunc(value) == value && std::fabs(value) < kPlainLimit) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  return platform::ToLogText(static_cast<float>(value));
}

std::string LieBetween(JsonFieldReader::Limits limits) {
  return "must lie between " + NumberText(limits.min) + " and " + NumberText(limits.max);
}

}  // namespace

JsonFieldReader::JsonFieldReader(const JsonRecord& object, std::string where, std::string prefix, std::string* error)
    : object_(object), where_(std::move(where)), prefix_(std::move(prefix)), error_(error) {}

// Looks at the object alone and ignores an earlier failure, unlike Present. Anything that is not
// an object counts as having no fields.
const JsonRecord* JsonFieldReader::Find(std::string_view key) const {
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
  // One return covers three cases: an absent optional field gives true with `out` untouched, while
  // a missing required field or an earlier failure has already made `ok_` false.
  if (!value) return ok_;
  if (!value->is_string()) return Fail(key, "must be a string");
  const std::string& text = value->get_ref<const std::string&>();
  // Counts bytes, not characters: 200 pass and 201 are refused, and accented letters in UTF-8 use
  // up more than one each.
  if (text.size() > kMaxTextBytes) {
    return Fail(key, "must hold at most " + std::to_string(kMaxTextBytes) + " bytes (it holds " +
                         std::to_string(text.size()) + ")");
  }
  out = text;
  return true;
}

bool JsonFieldReader::Float(std::string_view key, Need need, Range range, float& out) {
  const JsonRecord* value = Present(key, need);
  if (!value) return ok_;
  if (!value->is_number()) return Fail(key, "must be a number");
  // Narrowed to float before the range test, so the test judges the value that is stored: 1e-50
  // becomes 0 here and Range::Positive refuses it.
  const float number = value->get<float>();
  if (!CheckRange(key, range, number)) return false;
  out = number;
  return true;
}

bool JsonFieldReader::Int32(std::string_view key, Need need, Range range, std::int32_t& out) {
  const JsonRecord* value = Present(key, need);
  if (!value) return ok_;
  double number = 0.0;
  if (!ReadWhole(key, *value, number)) return false;
  // Compared as a double before the cast, because converting an out-of-range double to int32 is
  // undefined. 2147483647 passes and 2147483648 is refused.
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    return Fail(key, "is out of range");
  }
  if (!CheckRange(key, range, static_cast<float>(number))) return false;
  out = static_cast<std::int32_t>(number);
  return true;
}

bool JsonFieldReader::Float(std::string_view key, Need need, Limits limits, float& out) {
  const JsonRecord* value = Present(key, need);
  if (!value) return ok_;
  if (!value->is_number()) return Fail(key, "must be a number");
  const float number = value->get<float>();
  if (!CheckLimits(key, limits, number)) return false;
  out = number;
  return true;
}

bool JsonFieldReader::Int32(std::string_view key, Need need, Limits limits, std::int32_t& out) {
  // The final cast has no int32 test of its own; it relies on CheckLimits, which is enough only
  // while the limits themselves fit an int32.
  LH_CHECK(limits.min >= std::numeric_limits<std::int32_t>::min() &&
           limits.max <= std::numeric_limits<std::int32_t>::max() && "whole-number limits lie in the int32 range");
  const JsonRecord* value = Present(key, need);
  if (!value) return ok_;
  double number = 0.0;
  if (!ReadWhole(key, *value, number) || !CheckLimits(key, limits, number)) return false;
  out = static_cast<std::int32_t>(number);
  return true;
}

// The caller supplies the value, so `key` serves the message only. This read bypasses Present and
// therefore has to test `ok_` and a null value itself.
bool JsonFieldReader::Point(std::string_view key, const JsonRecord* value, Limits limits, platform::Vector3& out) {
  if (!ok_) return false;
  if (!value) return Fail(key, "is missing");
  const bool shaped = value->is_array() && value->size() == 3 &&
                      std::all_of(value->begin(), value->end(), [](const JsonRecord& v) { return v.is_number(); });
  if (!shaped) return Fail(key, "must be a list of three numbers");
  constexpr std::array<const char*, 3> kAxes = {"x", "y", "z"};
  platform::Vector3 point;
  for (int axis = 0; axis < 3; ++axis) {
    point[axis] = (*value)[static_cast<std::size_t>(axis)].get<float>();
    // Phrased as "not inside" so that NaN, which fails both comparisons, is refused. The axes
    // gather in a local point, so a bad z does not leave `out` with a new x and y.
    if (!(point[axis] >= limits.min && point[axis] <= limits.max)) {
      return Fail(key, LieBetween(limits) + " in x, y and z (" + kAxes[static_cast<std::size_t>(axis)] + " is " +
                           NumberText(point[axis]) + ")");
    }
  }
  out = point;
  return true;
}

bool JsonFieldReader::List(std::string_view key, const JsonRecord*& out) {
  const JsonRecord* value = Present(key, Need::Required);
  // The field is required, so null can only mean failure here and false is returned outright.
  if (!value) return false;
  if (!value->is_array()) return Fail(key, "must be a list");
  out = value;
  return true;
}

bool JsonFieldReader::AtMost(std::string_view key, const JsonRecord& list, std::size_t most) {
  if (!ok_) return false;
  if (list.size() <= most) return true;
  return Fail(key, "must hold at most " + std::to_string(most) + " entries (it holds " + std::to_string(list.size()) +
                       ")");
}

// Later problems do not overwrite the first text. A null `error_` drops the text but the reader
// still fails.
bool JsonFieldReader::Fail(std::string_view key, std::string_view problem) {
  if (ok_ && error_) {
    *error_ = where_ + ": field \"" + prefix_ + platform::TextPrefix(key) + "\" " + std::string(problem);
  }
  ok_ = false;
  return false;
}

// Null has several meanings, which callers tell apart by `ok_`. A key whose value is JSON null is
// present, so it goes on to the caller's type test instead of counting as missing.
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
      // Fail returns false, so the right-hand side both records the problem and supplies the
      // result.
      return value >= 0.0f || Fail(key, "must not be negative");
    case Range::Positive:
      return value > 0.0f || Fail(key, "must be greater than 0");
  }
  return true;
}

// Whole numbers up to 2^53 are exact in a double, which covers every
// range a data file may use; larger ones only need to compare as too large.
bool JsonFieldReader::ReadWhole(std::string_view key, const JsonRecord& value, double& out) {
  if (!value.is_number()) return Fail(key, "must be a whole number");
  // Asked before is_number_integer, which is true of unsigned values too. Read as int64,
  // 18446744073709551615 would become -1 and could pass a range test.
  if (value.is_number_unsigned()) {
    out = static_cast<double>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    out = static_cast<double>(value.get<std::int64_t>());
  } else {
    // A number written with a fraction or exponent lands here: 25.0 is accepted as 25, 25.5 is
    // refused.
    const float real = value.get<float>();
    if (std::trunc(real) != real) return Fail(key, "must be a whole number");
    out = real;
  }
  return true;
}

bool JsonFieldReader::CheckLimits(std::string_view key, Limits limits, double value) {
  // Both ends are allowed. With limits 1 and 10, a value of 12 reports "must lie between 1 and 10
  // (it is 12)".
  if (value >= limits.min && value <= limits.max) return true;
  return Fail(key, LieBetween(limits) + " (it is " + NumberText(value) + ")");
}

}  // namespace game
