#include "platform/core/Event.h"

namespace platform::detail {

std::uint64_t NextSubscriptionId() {
  // One main thread runs the game; the counter is only ever read there.
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace platform::detail
