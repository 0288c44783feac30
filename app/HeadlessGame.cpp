#include "app/HeadlessGame.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/AppSession.h"
#include "app/RunReport.h"
#include "app/ServiceStartup.h"
#include "game/economy/SaveManager.h"
#include "game/flow/SaveStateReport.h"
#include "game/flow/GameData.h"
#include "game/flow/StartupScenes.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerScript.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Screen.h"
#include "platform/services/WebRequests.h"
#include "platform/store/Json.h"

namespace app {

namespace {

constexpr std::chrono::microseconds kFrameDuration{16667};

}  // namespace

int RunHeadless(const AppOptions& options, const platform::PointerScript* script) {
  const AppSession session(options);
  if (!session.usable()) return session.exitCode();
  if (std::string error; !InstallServiceSettings(options, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }
  // A window's size stands for the screen's when the run is to match one
  // (the browser's canvas, a screenshot's window), letterboxed as the
  // window would be.
  if (options.windowGiven) {
    const platform::Rect box = platform::Letterbox::BoxFor(options.windowWidth, options.windowHeight);
    platform::Screen::SetSize(static_cast<int>(box.width), static_cast<int>(box.height));
    platform::Screen::SetOrigin(static_cast<int>(box.x), static_cast<int>(box.y));
  }
  game::GameData data;  // outlives the world, whose templates read it
  platform::World world;
  platform::InputSystem& input = platform::InputSystem::Of(world);
  std::string error;
  if (!game::StartupScenes::Start(world, data, options.assets, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }
  // Subscribed after the scene's owners, so it sees what they restored.
  platform::JsonRecord restored;
  const platform::Subscription onLoad =
      game::SaveManager::OnLoad.Listen([&restored] { restored = game::SaveStateReport::Capture(); });
  platform::HeadlessClock clock(world);
  for (int frame = 0; frame < options.frames; ++frame) {
    if (script) script->Feed(platform::Time::frameCount() + 1, input, platform::Screen::height());
    clock.Frames(1);
    // A web answer takes real time: while one is awaited a frame lasts its
    // 1/60 s, so the services' bounds in game seconds are real seconds too.
    if (platform::WebRequests::Current().Workers() > 0) std::this_thread::sleep_for(kFrameDuration);
  }

  LogRunOutcome(world, options.frames);
  world.Quit();
  PrintRunState(restored);
  return 0;
}

}  // namespace app
