/*
 * Writes money as short text by dividing by 1000 until the number is below 1000 and adding the
 * suffix for the number of divisions. FixedPoint does the rounding and grouping for both
 * formatters, which differ in separators; FormatNumericPart then also trims leading zeros.
 */
#include "game/economy/NumberShortener.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Fixed-point text with `decimals` places, halves rounded away from zero.
// Rounding happens on the decimal value of the float, as the money text has
// always shown it.
std::string FixedPoint(double number, int decimals, char groupSeparator, char decimalSeparator) {
  const double scale = std::pow(10.0, decimals);
  // Rounded before printing, since printf may round an exact half to the even neighbour: 12.5 with
  // no decimals must give 13, not 12.
  const double rounded = std::round(std::fabs(number) * scale);  // std::round: halves away from zero
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", rounded);
  std::string all(digits);
  // Leaves at least one digit before the separator: 0.05 with two decimals is "5" here, becomes
  // "005" and splits into "0" and "05".
  if (static_cast<int>(all.size()) <= decimals) all.insert(0, static_cast<std::size_t>(decimals) + 1 - all.size(), '0');

  const std::string whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
  const std::string fraction = all.substr(all.size() - static_cast<std::size_t>(decimals));

  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A separator goes in wherever the digits still to come are a multiple of three, so 1234567 is
    // cut after the 1 and the 4.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += groupSeparator;
    grouped += whole[i];
  }
  // A negative number that rounds to zero loses its sign, so -0.4 without decimals is "0".
  std::string text = (number < 0 && rounded != 0) ? "-" + grouped : grouped;
  if (decimals > 0) text += decimalSeparator + fraction;
  return text;
}

}  // namespace

// The index is the number of divisions by 1000, so the order matters and an entry cannot be
// inserted without shifting all later ones.
const std::array<const char*, 38> NumberShortener::suffixes = {
    "",    "k",   "M",  "B",   "T",   "qd",  "Qt",  "sx",  "sp",  "O",   "N",   "Dc",  "Udc",
    "DDc", "Td",  "Qd", "Sd",  "St",  "Od",  "Nd",  "V",   "UV",  "DV",  "TV",  "QV",  "SV",
    "SeV", "OV",  "NV", "Tr",  "UTr", "DTr", "TTr", "QTr", "STr", "SeTr", "OTr", "NTr"};

std::string NumberShortener::ConvertIntoWriting(float p, int decimalPlaces) {
  float n = p;
  std::size_t i = 0;
  // 1234567 takes two divisions, giving 1.234567 and "M", so two decimals yield "1.23M". The index
  // bound also ends the loop for infinity, which division never makes smaller. Negative amounts
  // are not shortened.
  while (n >= 1000.0f && i < suffixes.size() - 1) {
    n = n / 1000.0f;
    ++i;
  }
  const std::string text = decimalPlaces == -1 ? FormatWholeNumberWithDots(p)
                                               : FormatNumericPart(n, i == 0 ? 0 : decimalPlaces);
  return text + suffixes[i];
}

std::string NumberShortener::FormatNumericPart(float number, int decimalPlaces) {
  std::string text = FixedPoint(number, decimalPlaces < 0 ? 0 : decimalPlaces, ',', '.');
  if (number < 1.0f) {
    // Below 1 the zero before the point is dropped, so 0.5 with two decimals reads ".50"; a plain
    // "0" would be stripped to nothing and is put back.
    const std::size_t firstKept = text.find_first_not_of('0');
    const std::string stripped = firstKept == std::string::npos ? std::string() : text.substr(firstKept);
    text = (stripped.empty() || stripped == ".") ? "0" : stripped;
  }
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

std::string NumberShortener::FormatWholeNumberWithDots(double number) { return FixedPoint(number, 0, '.', ','); }

}  // namespace game
