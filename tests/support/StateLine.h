#pragma once

#include <sstream>
#include <string>

#include "platform/store/Json.h"

namespace testing_support {

// The last non-empty line of a run's output.
inline std::string LastLine(const std::string& output) {
  std::istringstream lines(output);
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

// What a headless run ends with: its restored and final state, or null when
// the run ended otherwise.
inline platform::JsonRecord StateLine(const std::string& output) {
  return platform::ParseJson(LastLine(output)).value_or(platform::JsonRecord());
}

}  // namespace testing_support
