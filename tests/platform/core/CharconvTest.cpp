#include "platform/core/Charconv.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace {

using platform::FloatFromChars;
using platform::FloatToChars;

template <typename T>
std::string Standard(T value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <typename T>
std::string Fallback(T value) {
  char buffer[64];
  const auto result = FloatToChars(buffer, buffer + sizeof buffer, value, std::is_same_v<T, float>);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

// The browser build writes numbers this way (logs, analytics, the balance
// tables); the desktop with the standard library. The two must agree, or
// the browser's outcome line would differ from the simulator's.
TEST(CharconvTest, TheFallbackWritesTheShortestTextAsTheStandardLibraryDoes) {
  for (const float value : {0.0f, 1.0f, -2.5f, 0.1f, 123.45f, 1250.0f, 1e6f, 1.5e-5f, 3.4028235e38f, 7.0f / 3.0f, 1.2345678e10f, 0.001f, 100.0f}) {
    EXPECT_EQ(Fallback(value), Standard(value)) << value;
  }
  for (const double value : {0.1, 1.0 / 3.0, 98765.4321, 2e-300, -0.0}) EXPECT_EQ(Fallback(value), Standard(value));
  EXPECT_EQ(Fallback(std::numeric_limits<float>::infinity()), Standard(std::numeric_limits<float>::infinity()));
}

TEST(CharconvTest, TheFallbackReadsUnderTheStandardRules) {
  struct Case {
    std::string_view text;
    bool ok;
    double value;
    std::size_t used;
  };
  const Case cases[] = {
      {"12.5", true, 12.5, 4},    {"-0.25", true, -0.25, 5}, {"3e2", true, 300.0, 3}, {"7 px", true, 7.0, 1},
      {"0x10", true, 0.0, 1},     // no hexadecimal: the zero alone
      {"+1", false, 0.0, 0},      {" 1", false, 0.0, 0},     {"", false, 0.0, 0},     {"abc", false, 0.0, 0},
      {"1e999", false, 0.0, 5},   // out of range
  };
  for (const Case& c : cases) {
    double value = 0.0;
    const auto result = FloatFromChars(c.text.data(), c.text.data() + c.text.size(), value, false);
    EXPECT_EQ(result.ec == std::errc(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
      EXPECT_EQ(static_cast<std::size_t>(result.ptr - c.text.data()), c.used) << c.text;
    }
  }
}

}  // namespace
