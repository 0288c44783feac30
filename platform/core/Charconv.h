#pragma once

#include <charconv>
#include <type_traits>

namespace platform {

// std::to_chars and std::from_chars for every number type. The browser
// toolchain's libc++ lacks their floating-point overloads; there the text
// is made with printf at the fewest digits that read back as the same value
// (the shortest round trip, as std::to_chars gives) and read with strtod
// under from_chars' rules: no leading space or '+', no hexadecimal.
// The fallback is built everywhere, so the desktop's tests hold it to the
// standard library's results.
std::to_chars_result FloatToChars(char* first, char* last, double value, bool single);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, bool single);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define LANEHOLD_FLOAT_CHARCONV_FALLBACK 1
#endif

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#ifdef LANEHOLD_FLOAT_CHARCONV_FALLBACK
  if constexpr (std::is_floating_point_v<T>) {
    return FloatToChars(first, last, static_cast<double>(value), std::is_same_v<T, float>);
  } else
#endif
  {
    return std::to_chars(first, last, value);
  }
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#ifdef LANEHOLD_FLOAT_CHARCONV_FALLBACK
  if constexpr (std::is_floating_point_v<T>) {
    double parsed = 0.0;
    const std::from_chars_result result = FloatFromChars(first, last, parsed, std::is_same_v<T, float>);
    if (result.ec == std::errc()) value = static_cast<T>(parsed);
    return result;
  } else
#endif
  {
    return std::from_chars(first, last, value);
  }
}

}  // namespace platform
