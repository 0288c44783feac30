/*
 * Holds the listener in a function-local static, which is ready on first use even during another
 * file's static initialization.
 */
#include "platform/store/DurableWrites.h"

#include <utility>

namespace platform {

namespace {

DurableWrites::Listener& Current() {
  static DurableWrites::Listener listener;
  return listener;
}

}  // namespace

DurableWrites::Listener DurableWrites::SetListener(Listener listener) {
  return std::exchange(Current(), std::move(listener));
}

void DurableWrites::Notify() {
  if (Current()) Current()();
}

}  // namespace platform
