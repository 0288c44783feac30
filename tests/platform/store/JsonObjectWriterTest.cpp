#include "platform/store/JsonObjectWriter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/Json.h"

namespace {

using platform::JsonObjectWriter;
using platform::JsonRecord;

// Saves written by hand must read exactly as the record's own text did, so
// stored files and their readers see no change.
TEST(JsonObjectWriterTest, WritesTheSameTextAsTheRecordForEveryKindOfMember) {
  const float floats[] = {0.0f,      -0.0f,      1.0f,        100.0f,     0.1f,        -3.5f,
                          123456.78f, 1234567.0f, 16777216.0f, 1e20f,      0.001f,      0.0001f,
                          1.5e-7f,   -2.5e-5f,   10.0f,       1000000.0f, 3.4028235e38f, 1.17549435e-38f,
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (const float value : floats) {
    SCOPED_TRACE(value);
    std::string text;
    JsonObjectWriter(text).Float("f", value).End();
    EXPECT_EQ(text, platform::ToCompactJson(JsonRecord{{"f", value}}));
  }

  std::string text = "left over from the last save";
  JsonObjectWriter(text).Int("a", 0).Int("b", -42).Int("c", 2147483647).Bool("d", true).Bool("e", false).End();
  EXPECT_EQ(text, platform::ToCompactJson(JsonRecord{{"a", 0}, {"b", -42}, {"c", 2147483647}, {"d", true},
                                                     {"e", false}}));
}

// Every magnitude and digit count a float has, stepped through its bit
// patterns (a fixed stride, so every run sees the same values). The record
// now and then picks other last digits than the shortest ones; both read
// back as the same float, in the same layout.
TEST(JsonObjectWriterTest, ReadsBackAsTheSameFloatInTheRecordsLayoutOverASweepOfAllFloats) {
  int compared = 0;
  for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521u * 7u) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    float value = 0.0f;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    std::string text;
    JsonObjectWriter(text).Float("f", value).End();
    const std::string record = platform::ToCompactJson(JsonRecord{{"f", value}});
    const std::optional<JsonRecord> parsed = platform::ParseJson(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    const float back = parsed->at("f").get<float>();
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    ASSERT_EQ(text.find('e') == std::string::npos, record.find('e') == std::string::npos) << text << " " << record;
    ASSERT_EQ(text.find('.') == std::string::npos, record.find('.') == std::string::npos) << text << " " << record;
    ++compared;
  }
  EXPECT_GT(compared, 9000);
}

TEST(JsonObjectWriterTest, AnObjectWithNoMembersIsEmptyBraces) {
  std::string text = "x";
  JsonObjectWriter(text).End();
  EXPECT_EQ(text, "{}");
}

}  // namespace
