#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Writes one flat JSON object of numbers and flags into the caller's text
// as ToCompactJson writes the same record: members in the order written,
// the same layout of numbers (".0" on whole numbers, the exponent form
// outside 10^-4 to 10^7) and null for a float that is not finite. Floats
// take the fewest digits that read back as the same value; the record's
// own method now and then ends on other last digits, which read back alike.
// Saves made in play use it with text they keep, so saving asks the heap
// for nothing once that text has grown to its record's length. Member
// names are written as given, so they must need no escaping.
class JsonObjectWriter {
 public:
  // Clears `out` (its room kept) and opens the object.
  explicit JsonObjectWriter(std::string& out);

  JsonObjectWriter& Int(std::string_view name, std::int64_t value);
  JsonObjectWriter& Bool(std::string_view name, bool value);
  JsonObjectWriter& Float(std::string_view name, float value);
  // Closes the object.
  void End();

 private:
  void Name(std::string_view name);

  std::string& out_;
  bool first_ = true;
};

}  // namespace platform
