/*
 * Checks that moments survive the trip to ISO 8601 text and back without losing a tick, and that
 * the parser accepts a few shorter forms while turning down near misses. Expected moments are
 * built with chrono calendar types rather than with the parser, so the two cannot share a mistake.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/economy/IsoUtcTime.h"

namespace {

using game::IsoUtcTime;
using namespace std::chrono;

// Builds a moment from a UTC date and time. A tick is 100 ns, the last of seven fractional digits:
// 1234567 ticks read as .1234567, and 10 ticks as .0000010.
IsoUtcTime::Moment At(int y, unsigned m, unsigned d, int hh, int mm, int ss, std::int64_t ticks = 0) {
  return time_point_cast<IsoUtcTime::Ticks>(sys_days{year{y} / month{m} / day{d}}) + hours{hh} + minutes{mm} +
         seconds{ss} + IsoUtcTime::Ticks{ticks};
}

TEST(IsoUtcTimeTest, WritesSevenFractionalDigitsAndTheZoneMark) {
  const struct {
    IsoUtcTime::Moment moment;
    const char* text;
  } cases[] = {
      {At(2024, 5, 1, 12, 34, 56, 1234567), "2024-05-01T12:34:56.1234567Z"},
      {At(2026, 12, 24, 0, 0, 0), "2026-12-24T00:00:00.0000000Z"},
      {At(1969, 12, 31, 23, 59, 59, 9999999), "1969-12-31T23:59:59.9999999Z"},
      {At(2024, 2, 29, 9, 5, 7, 10), "2024-02-29T09:05:07.0000010Z"},
  };
  // Going both ways catches rounding. The 1969 moment lies before the epoch, so its count is
  // negative and the fraction must still count forward from the whole second.
  for (const auto& c : cases) {
    EXPECT_EQ(IsoUtcTime::Format(c.moment), c.text);
    EXPECT_EQ(IsoUtcTime::Parse(c.text), c.moment) << c.text;
  }
}

TEST(IsoUtcTimeTest, ReadsShorterFractionsAndZoneOffsets) {
  const IsoUtcTime::Moment noon = At(2024, 5, 1, 12, 0, 0);
  EXPECT_EQ(IsoUtcTime::Parse("2024-05-01T12:00:00Z"), noon);
  EXPECT_EQ(IsoUtcTime::Parse("2024-05-01T12:00:00"), noon);
  EXPECT_EQ(IsoUtcTime::Parse("2024-05-01T12:00:00.5Z"), noon + milliseconds{500});
  // An offset is taken away from the local time to reach UTC: 14:30 - 2:30 = 12:00, and below 7:00
  // + 5:00 = 12:00.
  EXPECT_EQ(IsoUtcTime::Parse("2024-05-01T14:30:00+02:30"), noon);
  EXPECT_EQ(IsoUtcTime::Parse("2024-05-01T07:00:00.0000000-05:00"), noon);
}

TEST(IsoUtcTimeTest, AnythingElseIsNoMoment) {
  // Each text breaks one rule: among them a month or day that does not exist, hour 24, second 60,
  // a dot without digits, eight fractional digits, an offset without its colon, a leading sign and
  // a one-digit month.
  for (const char* text :
       {"", "garbage", "2024-05-01", "2024-05-01 12:00:00Z", "2024-13-01T12:00:00Z", "2023-02-29T12:00:00Z",
        "2024-05-01T24:00:00Z", "2024-05-01T12:60:00Z", "2024-05-01T12:00:60Z", "2024-05-01T12:00:00.Z",
        "2024-05-01T12:00:00.12345678Z", "2024-05-01T12:00:00ZZ", "2024-05-01T12:00:00+0200", "+2024-05-01T12:00:00Z",
        "2024-5-01T12:00:00Z"}) {
    EXPECT_FALSE(IsoUtcTime::Parse(text).has_value()) << text;
  }
}

}  // namespace
