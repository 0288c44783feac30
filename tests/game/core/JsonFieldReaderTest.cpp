/*
 * Checks how JsonFieldReader holds numbers and points to given limits, and that a refused value
 * leaves the caller's variable alone. A reader takes the parsed record, a place name that opens
 * its messages, and a string that receives the error. Messages are compared in full, so any change
 * to their wording must be made here as well.
 */
#include "game/core/JsonFieldReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/store/Json.h"

namespace {

using game::JsonFieldReader;
using platform::JsonRecord;
using Need = JsonFieldReader::Need;

// Both ends convert exactly to Int32 and to float, so the inclusive checks at -2 and 1000 are not
// blurred by rounding.
constexpr JsonFieldReader::Limits kLimits{-2, 1000};

// The json text is pasted unquoted into a record and, for accepted cases, also parsed alone to get
// the expected value, so it must be valid JSON by itself.
struct LimitCase {
  const char* json;     // the value of "n"
  bool whole;           // read as Int32 rather than Float
  const char* problem;  // nullptr: accepted
};

// Both ends are inside; the message quotes the range and the value as the
// author wrote it, not in exponent form.
TEST(JsonFieldReaderTest, LimitsAreInclusiveAndNamedInTheMessage) {
  // 1000.0 counts as whole, while 2.5 is in range and fails only for its fraction. The 64-bit
  // extremes and 1e20 do not fit an Int32; they must be refused for their range instead of
  // wrapping to a value that might pass.
  const LimitCase cases[] = {
      {"-2", true, nullptr},
      {"1000", true, nullptr},
      {"1000.0", true, nullptr},
      {"-3", true, "must lie between -2 and 1000 (it is -3)"},
      {"1001", true, "must lie between -2 and 1000 (it is 1001)"},
      {"18446744073709551615", true, "must lie between -2 and 1000 (it is 1.8446744e+19)"},
      {"-9223372036854775808", true, "must lie between -2 and 1000 (it is -9.223372e+18)"},
      {"1e20", true, "must lie between -2 and 1000 (it is 1e+20)"},
      {"2.5", true, "must be a whole number"},
      {"-2", false, nullptr},
      {"999.5", false, nullptr},
      {"1000.5", false, "must lie between -2 and 1000 (it is 1000.5)"},
      {"1e-30", false, nullptr},
      {"-2.001", false, "must lie between -2 and 1000 (it is -2.001)"},
      {"3e38", false, "must lie between -2 and 1000 (it is 3e+38)"},
      {"2000000000", false, "must lie between -2 and 1000 (it is 2000000000)"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.json);
    const JsonRecord object = *platform::ParseJson(std::string(R"({"n": )") + c.json + "}");
    std::string error;
    JsonFieldReader reader(object, "f.json: entry", "", &error);
    // 7 lies inside the limits but is not the value of any accepted case, so a 7 found after a
    // refusal shows that nothing was written.
    float real = 7.0f;
    std::int32_t whole = 7;
    const bool read = c.whole ? reader.Int32("n", Need::Required, kLimits, whole)
                              : reader.Float("n", Need::Required, kLimits, real);
    EXPECT_EQ(read, c.problem == nullptr);
    if (c.problem) {
      EXPECT_EQ(error, std::string(R"(f.json: entry: field "n" )") + c.problem);
      EXPECT_EQ(c.whole ? whole : real, 7) << "a refused value leaves the field as it was";
    } else {
      // A double holds every Int32 and every float exactly, so the casts add no rounding to the
      // comparison.
      EXPECT_EQ(c.whole ? static_cast<double>(whole) : static_cast<double>(real),
                platform::ParseJson(c.json)->get<double>());
    }
  }
}

// One point variable goes through all three reads, so the later refusals can be seen to leave the
// first result in place.
TEST(JsonFieldReaderTest, PointsAreCheckedAxisByAxis) {
  const JsonRecord object = *platform::ParseJson(R"({"in": [-2, 0, 1000], "out": [0, 0.5, -7], "flat": [1, 2]})");
  std::string error;
  platform::Vector3 point;
  JsonFieldReader good(object, "f.json", "", &error);
  ASSERT_TRUE(good.Point("in", good.Find("in"), kLimits, point));
  EXPECT_EQ(point, (platform::Vector3{-2.0f, 0.0f, 1000.0f}));

  JsonFieldReader outside(object, "f.json", "", &error);
  EXPECT_FALSE(outside.Point("out", outside.Find("out"), kLimits, point));
  EXPECT_EQ(error, R"(f.json: field "out" must lie between -2 and 1000 in x, y and z (z is -7))");
  // The x and y of [0, 0.5, -7] are acceptable, so storing axis by axis would have left (0, 0.5,
  // 1000) here. All three must pass before any is written.
  EXPECT_EQ(point, (platform::Vector3{-2.0f, 0.0f, 1000.0f}));

  JsonFieldReader shapeless(object, "f.json", "", &error);
  // Both numbers of [1, 2] are within the limits, so it fails on its length alone. The error
  // string still holds the previous message, and the full match shows it is replaced, not appended
  // to.
  EXPECT_FALSE(shapeless.Point("flat", shapeless.Find("flat"), kLimits, point));
  EXPECT_EQ(error, R"(f.json: field "flat" must be a list of three numbers)");
}

}  // namespace
