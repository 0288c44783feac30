/*
 * Ties web requests to the frame: Of finds or adds the world's pump, which keeps the WebRequests
 * current at that moment.
 */
#include "platform/services/WebRequestPump.h"

#include "platform/core/World.h"
#include "platform/services/WebRequests.h"

namespace platform {

WebRequestPump& WebRequestPump::Of(World& world) {
  if (WebRequestPump* existing = world.GetSystem<WebRequestPump>()) return *existing;
  return world.AddSystem<WebRequestPump>(WebRequests::Current());
}

void WebRequestPump::PollInput() { requests_.CompleteFinished(); }

}  // namespace platform
