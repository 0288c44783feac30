#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Vector3.h"
#include "platform/store/Json.h"

namespace game {

// Reads the fields of one object of a data file. The first problem becomes
// the error text `<where>: field "<prefix><key>" <problem>` and every read
// after it keeps failing, so a loader can chain reads and stop at the first
// false. Never throws: each value's JSON type is checked before it is read.
class JsonFieldReader {
 public:
  enum class Need { Required, Optional };
  enum class Range { Any, NotNegative, Positive };
  // The inclusive range a number read from a data file must lie in. Each
  // loader keeps its ranges in a table; docs/DATA.md lists them all.
  struct Limits {
    double min;
    double max;
  };
  // One number field of `Record`: `real` or `whole` names the member it fills.
  template <typename Record>
  struct NumberField {
    std::string_view key;
    Need need;
    Limits limits;
    float Record::*real = nullptr;
    std::int32_t Record::*whole = nullptr;
  };

  // `where` names the file and the entry ("data/units.json: zombie \"Tank\"");
  // `prefix` leads every field name, for objects nested in a list ("levelStats[0].").
  JsonFieldReader(const platform::JsonRecord& object, std::string where, std::string prefix, std::string* error);

  // The raw value, or nullptr when the object lacks the key.
  const platform::JsonRecord* Find(std::string_view key) const;

  // Fails on the first key that is not in `known` (catches misspelt fields).
  bool OnlyKnownFields(std::span<const std::string_view> known);

  // Names, descriptions and tags: the longest authored is under 100 bytes.
  static constexpr std::size_t kMaxTextBytes = 200;

  // An optional field that is absent leaves `out` as it was; a text longer
  // than kMaxTextBytes is refused.
  bool String(std::string_view key, Need need, std::string& out);
  bool Float(std::string_view key, Need need, Range range, float& out);
  // Any whole number in the int32 range, written 25 or 25.0.
  bool Int32(std::string_view key, Need need, Range range, std::int32_t& out);
  // The same, refusing a value outside `limits` with the range in the message.
  bool Float(std::string_view key, Need need, Limits limits, float& out);
  bool Int32(std::string_view key, Need need, Limits limits, std::int32_t& out);
  // Reads every field of the table in its order, stopping at the first problem.
  template <typename Record>
  bool Numbers(std::span<const NumberField<Record>> fields, Record& out) {
    for (const NumberField<Record>& field : fields) {
      const bool read = field.real ? Float(field.key, field.need, field.limits, out.*field.real)
                                   : Int32(field.key, field.need, field.limits, out.*field.whole);
      if (!read) return false;
    }
    return true;
  }
  // A point [x, y, z] given as `value` (nullptr: missing), each axis in `limits`.
  bool Point(std::string_view key, const platform::JsonRecord* value, Limits limits, platform::Vector3& out);
  // A required list; `out` points into the object.
  bool List(std::string_view key, const platform::JsonRecord*& out);
  // Fails when `list`, the value of `key`, holds more than `most` entries.
  bool AtMost(std::string_view key, const platform::JsonRecord& list, std::size_t most);

  // Records `<where>: field "<prefix><key>" <problem>` and returns false.
  bool Fail(std::string_view key, std::string_view problem);

  const std::string& where() const { return where_; }

 private:
  const platform::JsonRecord* Present(std::string_view key, Need need);
  bool CheckRange(std::string_view key, Range range, float value);
  bool CheckLimits(std::string_view key, Limits limits, double value);
  // Reads a whole number without judging its range; false (recorded) on a
  // value that is not one.
  bool ReadWhole(std::string_view key, const platform::JsonRecord& value, double& out);

  const platform::JsonRecord& object_;
  std::string where_;
  std::string prefix_;
  std::string* error_;
  bool ok_ = true;
};

}  // namespace game
