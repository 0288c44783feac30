/*
 * Builds one JSON object as text straight into the caller's string, without a JsonRecord between.
 * The constructor clears the string and opens the object, each value call adds a member through
 * Name, and End must come last to close it. Float takes the shortest digits apart and lays them
 * out again by its own rules.
 */
#include "platform/store/JsonObjectWriter.h"

#include <cmath>

#include "platform/core/Charconv.h"

namespace platform {

JsonObjectWriter::JsonObjectWriter(std::string& out) : out_(out) {
  out_.clear();
  out_ += '{';
}

// The name is copied as it stands, with no escaping, so it must hold no quote, backslash or
// control character.
void JsonObjectWriter::Name(std::string_view name) {
  if (!first_) out_ += ',';
  first_ = false;
  out_ += '"';
  out_ += name;
  out_ += "\":";
}

JsonObjectWriter& JsonObjectWriter::Int(std::string_view name, std::int64_t value) {
  Name(name);
  // The longest 64-bit value takes 20 characters with its sign.
  char buffer[24];
  const auto result = ToChars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
  return *this;
}

JsonObjectWriter& JsonObjectWriter::Bool(std::string_view name, bool value) {
  Name(name);
  out_ += value ? "true" : "false";
  return *this;
}

JsonObjectWriter& JsonObjectWriter::Float(std::string_view name, float value) {
  Name(name);
  // JSON has no text for infinity or NaN.
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  // Written from the sign bit, so negative zero gives -0.0; the digits below come from the
  // magnitude alone.
  if (std::signbit(value)) out_ += '-';
  if (value == 0.0f) {
    out_ += "0.0";
    return *this;
  }
  // The shortest digits that read back as the value, and where the point
  // goes: the value is 0.<digits> x 10^point.
  char buffer[48];
  const auto result = ToChars(buffer, buffer + sizeof buffer, std::fabs(value));
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  char digits[48];
  std::size_t count = 0;
  int point = 0;
  bool seenPoint = false;
  // "12.5" gives digits 125 and point 2; "0.05" gives digit 5 and point -1.
  for (const char c : mantissa) {
    if (c == '.') {
      seenPoint = true;
    } else if (count == 0 && c == '0') {
      if (seenPoint) --point;  // a zero after the point and before the first digit
    } else {
      digits[count++] = c;
      if (!seenPoint) ++point;
    }
  }
  // The exponent shifts the point: "1.5e+10" has point 1 from its mantissa and ends at 11. A plus
  // sign is stepped over, a minus is left for FromChars.
  if (e != std::string_view::npos) {
    int exponent = 0;
    FromChars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    point += exponent;
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  const int k = static_cast<int>(count);
  const std::string_view shown(digits, count);

  // The record's own layout: plain from 10^-4 up to seven whole digits,
  // exponent form beyond, and ".0" on whole numbers.
  constexpr int kMinPoint = -4;
  // 999999 has point 6 and stays plain; 1234567 has point 7 and becomes 1.234567e+06. At the low
  // end 0.0001 has point -3 and stays plain, while 0.00001 has -4 and becomes 1e-05.
  constexpr int kMaxPoint = 6;
  // For 300 the digits are 3 and point is 3, so two zeros are put back: 300.0.
  if (k <= point && point <= kMaxPoint) {
    out_ += shown;
    out_.append(static_cast<std::size_t>(point - k), '0');
    out_ += ".0";
  } else if (0 < point && point <= kMaxPoint) {
    out_ += shown.substr(0, static_cast<std::size_t>(point));
    out_ += '.';
    out_ += shown.substr(static_cast<std::size_t>(point));
  } else if (kMinPoint < point && point <= 0) {
    out_ += "0.";
    out_.append(static_cast<std::size_t>(-point), '0');
    out_ += shown;
  } else {
    out_ += shown[0];
    if (k > 1) {
      out_ += '.';
      out_ += shown.substr(1);
    }
    // One digit now stands before the point rather than none, so the exponent is one less.
    const int exponent = point - 1;
    out_ += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out_ += '0';
    char number[8];
    const auto written = ToChars(number, number + sizeof number, magnitude);
    out_.append(number, written.ptr);
  }
  return *this;
}

void JsonObjectWriter::End() { out_ += '}'; }

}  // namespace platform
