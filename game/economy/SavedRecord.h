#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Json.h"

namespace game {

// Reading back a record stored as JSON text. Text that does not parse, or
// is not an object, is no record at all (the caller treats it as absent and
// warns). Members written as null (a number that was not finite when saved)
// are dropped, so the record keeps its default for them, as for a missing
// member.
class SavedRecord {
 public:
  static std::optional<platform::JsonRecord> Parse(std::string_view text, std::string_view recordName,
                                                   std::string* error);
  // A finite number member into `out`; anything else leaves `out` as it is.
  static void ReadFloat(const platform::JsonRecord& record, const char* member, float& out);
  static void ReadInt(const platform::JsonRecord& record, const char* member, int& out);
  static void ReadBool(const platform::JsonRecord& record, const char* member, bool& out);
};

}  // namespace game
