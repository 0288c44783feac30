#include "platform/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void CheckFailed(const char* condition, const char* file, int line) {
  // Straight to stderr: the log sink may be what is broken.
  std::fprintf(stderr, "Check failed: %s (%s:%d)\n", condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
