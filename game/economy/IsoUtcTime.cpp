/*
 * Converts between 100 ns moments and ISO 8601 text. Format splits a moment into a date and the
 * ticks within that day. Parse walks a single cursor through the text with two small helpers,
 * gathers the fields, checks their ranges at the end and finally subtracts the zone offset. The
 * first mismatch ends parsing with nullopt.
 */
#include "game/economy/IsoUtcTime.h"

#include <cstdio>

namespace game {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Reads exactly `count` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t count) {
  // The cursor moves only on success, and the length is checked first so that no read goes past
  // the text.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  at += count;
  return value;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

IsoUtcTime::Moment IsoUtcTime::Now() { return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()); }

std::string IsoUtcTime::Format(Moment moment) {
  // Floor rather than truncation keeps the time of day non-negative before 1970: one tick before
  // the epoch becomes 1969-12-31 with 863999999999 ticks, printed as 23:59:59.9999999.
  const sys_days day = std::chrono::floor<days>(moment);
  const std::chrono::year_month_day date{day};
  const Ticks inDay = moment - day;
  const std::int64_t ticks = inDay.count();
  constexpr std::int64_t kPerSecond = 10000000;
  const std::int64_t seconds = ticks / kPerSecond;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60), static_cast<long long>(ticks % kPerSecond));
  return buffer;
}

std::optional<IsoUtcTime::Moment> IsoUtcTime::Parse(std::string_view text) {
  std::size_t at = 0;
  const auto year = Digits(text, at, 4);
  if (!year || !Expect(text, at, '-')) return std::nullopt;
  const auto month = Digits(text, at, 2);
  if (!month || !Expect(text, at, '-')) return std::nullopt;
  const auto day = Digits(text, at, 2);
  if (!day || !Expect(text, at, 'T')) return std::nullopt;
  const auto hour = Digits(text, at, 2);
  if (!hour || !Expect(text, at, ':')) return std::nullopt;
  const auto minute = Digits(text, at, 2);
  if (!minute || !Expect(text, at, ':')) return std::nullopt;
  const auto second = Digits(text, at, 2);
  if (!second) return std::nullopt;

  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // An eighth digit is finer than a tick, so the text is refused rather than rounded.
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[at] - '0');
      ++at;
    }
    if (digits == 0) return std::nullopt;
    // Pads on the right to seven places so the number counts ticks: ".5" reads as 5 and becomes
    // 5000000, half a second.
    for (; digits < 7; ++digits) fraction *= 10;
  }

  // Stays zero both for "Z" and for text that ends without a zone.
  std::chrono::minutes offset{0};
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    const auto offsetHours = Digits(text, at, 2);
    if (!offsetHours || !Expect(text, at, ':')) return std::nullopt;
    const auto offsetMinutes = Digits(text, at, 2);
    // Hours and minutes are limited separately, so offsets up to 14:59 are accepted in either
    // direction.
    if (!offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
    offset = std::chrono::minutes{sign * (*offsetHours * 60 + *offsetMinutes)};
  }
  // Leftover characters, such as a space after the "Z", make the whole text invalid.
  if (at != text.size()) return std::nullopt;

  const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  // The digit helper only guarantees digits, so values are checked here. ok() knows month lengths
  // and leap years and refuses 30 February; a leap second written as 60 is refused as well.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const Moment local = std::chrono::time_point_cast<Ticks>(sys_days{date}) + std::chrono::hours{*hour} +
                       std::chrono::minutes{*minute} + std::chrono::seconds{*second} + Ticks{fraction};
  // The written time runs ahead of universal time by the offset, so it is subtracted: 12:00+02:00
  // is 10:00 universal time.
  return local - offset;
}

}  // namespace game
