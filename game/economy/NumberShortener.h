#pragma once

#include <array>
#include <string>

namespace game {

// Formats money, prices and rewards: 1500 shows as "1.50k", 2.5 million as "2.50M".
class NumberShortener {
 public:
  static const std::array<const char*, 38> suffixes;

  static std::string ConvertIntoWriting(float p, int decimalPlaces);
  static std::string FormatNumericPart(float number, int decimalPlaces);
  static std::string FormatWholeNumberWithDots(double number);
};

}  // namespace game
