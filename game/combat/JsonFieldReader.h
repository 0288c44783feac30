#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

  // `where` names the file and the entry ("data/units.json: zombie \"Tank\"");
  // `prefix` leads every field name, for objects nested in a list ("levelStats[0].").
  JsonFieldReader(const platform::JsonRecord& object, std::string where, std::string prefix, std::string* error);

  // The raw value, or nullptr when the object lacks the key.
  const platform::JsonRecord* Find(std::string_view key) const;

  // Fails on the first key that is not in `known` (catches misspelt fields).
  bool OnlyKnownFields(std::span<const std::string_view> known);

  // An optional field that is absent leaves `out` as it was.
  bool String(std::string_view key, Need need, std::string& out);
  bool Float(std::string_view key, Need need, Range range, float& out);
  // Any whole number in the int32 range, written 25 or 25.0.
  bool Int32(std::string_view key, Need need, Range range, std::int32_t& out);
  // A required list; `out` points into the object.
  bool List(std::string_view key, const platform::JsonRecord*& out);

  // Records `<where>: field "<prefix><key>" <problem>` and returns false.
  bool Fail(std::string_view key, std::string_view problem);

  const std::string& where() const { return where_; }

 private:
  const platform::JsonRecord* Present(std::string_view key, Need need);
  bool CheckRange(std::string_view key, Range range, float value);

  const platform::JsonRecord& object_;
  std::string where_;
  std::string prefix_;
  std::string* error_;
  bool ok_ = true;
};

}  // namespace game
