#pragma once

// A programmer's error stops the program with the condition, file and line,
// in every build: a broken invariant that goes on silently is undefined
// behaviour later and somewhere else. Misuse or bad data is not a check: it
// is logged and answered with a safe value.
#define LH_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::platform::CheckFailed(#condition, __FILE__, __LINE__))

namespace platform {

[[noreturn]] void CheckFailed(const char* condition, const char* file, int line);

}  // namespace platform
