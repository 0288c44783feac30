#pragma once

#include "platform/core/WorldSystem.h"

namespace platform {

class World;
class WebRequests;

// Completes the finished web requests once per frame, at the frame's first
// step with the input, so a done handler runs on the main thread before any
// Update of that frame sees its result.
class WebRequestPump : public WorldSystem {
 public:
  explicit WebRequestPump(WebRequests& requests) : requests_(requests) {}

  // The world's pump of WebRequests::Current(), added on first use.
  static WebRequestPump& Of(World& world);

  void PollInput() override;

 private:
  WebRequests& requests_;
};

}  // namespace platform
