#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine's record form. Members keep insertion order, so a record's
// to-JSON function writes them in declaration order. Numbers are 32-bit
// floats, and the dump of a float is the shortest text that reads back to the
// same float: 0.1f -> 0.1, 0.75f -> 0.75. Integral floats keep a ".0"
// (3.0f -> 3.0) so they read back as floats, and exponents have at least two
// digits: 1e-7f -> 1e-07, 1234567.0f -> 1.234567e+06 (plain notation stops
// at 6 digits before the point). Non-finite floats are written as null.
//
// Enumerations are written as their underlying integer: assign the value
// directly (record["kind"] = kind) or write static_cast<int>(kind). Records
// never register enum names with NLOHMANN_JSON_SERIALIZE_ENUM.
using JsonRecord =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// No white space. Strings that are not valid UTF-8 get U+FFFD in place of the
// bad bytes instead of failing.
std::string ToCompactJson(const JsonRecord& record);

// Bounds on every text read, whatever its source (data files, saved
// records, service answers): deeper nesting or a wider container is refused
// while parsing, before it costs more. The authored data nests 5 deep and
// its widest list holds under 100 entries.
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonWidth = 10000;  // members of one object, elements of one array
inline constexpr std::size_t kMaxJsonFileBytes = 4u << 20;

// Never throws: bad text gives nullopt and, if asked, the parser's message
// ("parse error at line 1, column 6: ..."). A key given twice in one object
// is refused with both lines. Reading is linear in the text's length.
std::optional<JsonRecord> ParseJson(std::string_view text, std::string* error = nullptr);

// For data assets: the message names the file ("data/units.json: parse error
// ..."). A file larger than kMaxJsonFileBytes is refused unread.
std::optional<JsonRecord> LoadJsonFile(const std::filesystem::path& file, std::string* error);

}  // namespace platform
