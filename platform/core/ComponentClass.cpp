#include "platform/core/ComponentClass.h"

namespace platform {

ComponentTypeId NextComponentTypeId() {
  static std::atomic<ComponentTypeId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void ComponentClass::Remember(ComponentTypeId asked, bool isOne) {
  const std::uint32_t value = asked << 1 | (isOne ? 1u : 0u);
  for (auto& slot : answers_) {
    std::uint32_t seen = 0;
    if (slot.compare_exchange_strong(seen, value, std::memory_order_relaxed)) return;
    // Another thread got there first with the same answer.
    if (seen >> 1 == asked) return;
  }
}

}  // namespace platform
