#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Charconv.h"

namespace app {

// The whole of `text` as a number, nothing before or after it.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  const auto result = platform::FromChars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Walks the options of a command line one at a time. A value may follow
// its option as the next argument (`--frames 5`) or after an equals sign
// (`--frames=5`); anything that is not an option reads as an unknown one.
class CommandLine {
 public:
  // Starts at argv[first].
  CommandLine(int argc, char** argv, int first) : argc_(argc), argv_(argv), next_(first) {}

  // Steps to the next option; false when none is left.
  bool Next();
  // The option as written, up to any equals sign: "--frames".
  std::string_view option() const { return option_; }
  // The option's value; nothing, with "--frames needs a value" in `error`,
  // when the line ends first.
  std::optional<std::string_view> Value(std::string* error);
  // For an option that takes none: false, with "--headless takes no value"
  // in `error`, when one came after an equals sign.
  bool NoValue(std::string* error) const;

 private:
  int argc_;
  char** argv_;
  int next_;
  std::string_view option_;
  std::optional<std::string_view> attached_;  // the text after '=', if any
};

}  // namespace app
