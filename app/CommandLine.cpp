/*
 * Cuts arguments into options and values as views into argv, without copying; Next must come
 * before the value calls.
 */
#include "app/CommandLine.h"

namespace app {

bool CommandLine::Next() {
  if (next_ >= argc_) return false;
  const std::string_view arg = argv_[next_++];
  const std::size_t equals = arg.find('=');
  // Only an option carries its value in it; a bare word stays whole.
  if (arg.starts_with("--") && equals != std::string_view::npos) {
    // The first equals sign splits, so "--service=a=b" gives "--service" and "a=b".
    option_ = arg.substr(0, equals);
    attached_ = arg.substr(equals + 1);
  } else {
    option_ = arg;
    // Otherwise the previous option's attached value would be returned for this one.
    attached_.reset();
  }
  return true;
}

std::optional<std::string_view> CommandLine::Value(std::string* error) {
  if (attached_) return attached_;
  if (next_ >= argc_) {
    *error = std::string(option_) + " needs a value";
    return std::nullopt;
  }
  // Taken whatever it looks like, so "-5" reaches the caller's own checks.
  return std::string_view(argv_[next_++]);
}

bool CommandLine::NoValue(std::string* error) const {
  if (!attached_) return true;
  *error = std::string(option_) + " takes no value";
  return false;
}

}  // namespace app
