#include "platform/core/Charconv.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The fewest significant digits that read back as the same value, written
// as the shorter of the plain and the exponent forms (the plain one on a
// tie), as std::to_chars does without a format.
std::string ShortestRoundTrip(double value, bool single) {
  char scientific[40];
  const int most = single ? 9 : 17;
  for (int digits = 1; digits <= most; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    const double back = std::strtod(scientific, nullptr);
    if (single ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
  }
  const std::string text = scientific;
  const std::size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string plain = negative ? "-" : "";
  if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      // A whole number is written out exactly, every digit of it.
      char exact[400];
      std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
      plain += exact;
    } else {
      plain += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return plain.size() <= text.size() ? plain : text;
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value, bool single) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    text = ShortestRoundTrip(value, single);
  }
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, bool single) {
  const auto invalid = std::from_chars_result{first, std::errc::invalid_argument};
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+') return invalid;
  std::string text(first, last);
  if (text.find_first_of("xX") != std::string::npos) text.resize(text.find_first_of("xX"));
  char* end = nullptr;
  const double parsed = single ? static_cast<double>(std::strtof(text.c_str(), &end)) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return invalid;
  const char* const stop = first + (end - text.c_str());
  // Too large for the type, rather than an infinity spelled out.
  if (std::isinf(parsed) && text.find_first_of("iI") == std::string::npos) {
    return {stop, std::errc::result_out_of_range};
  }
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace platform
