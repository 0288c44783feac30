#include "app/DesktopGame.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AppSession.h"
#include "app/ServiceStartup.h"
#include "game/flow/FrameRateLimiter.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/StartupScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/backends/sdl/SdlAudioOutput.h"
#include "platform/backends/sdl/GlRenderer.h"
#include "platform/backends/sdl/GlScreenshot.h"
#include "platform/backends/sdl/SdlBrowserOpener.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/sdl/SdlFrameClock.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerScript.h"
#include "platform/render/Screen.h"

namespace app {

namespace {

// Without vsync, or with no rate asked for, a window is paced to this.
constexpr int kDefaultFramesPerSecond = 60;
// A minimised window's swaps return at once; the game idles along meanwhile.
constexpr int kPausedFramesPerSecond = 10;

// `fixedClock` chooses the length of game time per tick, `paced` whether real time is waited out
// between frames. They are independent: a scripted run has both, a screenshot run only the first.
struct RunPlan {
  bool fixedClock;
  bool paced;
  int lastFrame;  // -1: until the window closes
};

RunPlan PlanFor(const AppOptions& options, const platform::PointerScript* script) {
  const bool screenshot = !options.screenshot.empty();
  RunPlan plan;
  plan.fixedClock = screenshot || script;
  // A screenshot run goes as fast as it can; a person watches anything else.
  plan.paced = !screenshot;
  // A screenshot needs a last frame to capture, so "--frames 0" becomes 1 there, and without
  // --frames the default of 600 applies. Without a screenshot, 0 stays 0 and the loop does not
  // run.
  plan.lastFrame = screenshot ? std::max(options.frames, 1) : options.framesGiven ? options.frames : -1;
  return plan;
}

// Without a sound card (under Xvfb, on a build machine) the game still runs,
// silently.
std::unique_ptr<platform::AudioDevice> OpenSpeaker() {
  std::string error;
  if (std::unique_ptr<platform::AudioDevice> output = platform::SdlAudioOutput::Open(&error)) return output;
  platform::Log::Warning("No sound device ({0}); playing silently", error);
  return std::make_unique<platform::NullAudioDevice>();
}

int Play(const AppOptions& options, const platform::PointerScript* script, platform::SdlWindow& window) {
  platform::SdlEventPump pump(window);
  pump.SyncScreenSize();
  game::GameData data;  // outlives the world, whose templates read it
  platform::World world;
  platform::InputSystem& input = platform::InputSystem::Of(world);
  const platform::GlRenderer& renderer = world.AddSystem<platform::GlRenderer>(world, options.font);
  if (!renderer.ok()) {
    std::fprintf(stderr, "lanehold: %s\n", renderer.error().c_str());
    return 1;
  }
  world.AddSystem<platform::AudioSystem>(OpenSpeaker());
  std::string error;
  if (!game::StartupScenes::Start(world, data, options.assets, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }

  if (options.maxFps > 0.0f && game::GameManager::Instance) {
    if (auto* limiter = game::GameManager::Instance->gameObject().GetComponent<game::FrameRateLimiter>()) {
      limiter->MaxFrames = options.maxFps;
    }
  }

  const RunPlan plan = PlanFor(options, script);
  platform::SdlFrameClock clock;
  int exitCode = 0;
  int frame = 0;
  while (plan.lastFrame < 0 || frame < plan.lastFrame) {
    if (!pump.Pump(world, input) || platform::Application::isQuitRequested()) break;
    if (script) {
      script->Feed(platform::Time::frameCount() + 1, input, platform::Screen::height(), platform::Screen::left());
    }
    const float realSeconds = clock.Next();
    world.Tick(plan.fixedClock ? platform::HeadlessClock::kFrameSeconds : realSeconds);
    ++frame;
    if (frame == plan.lastFrame && !options.screenshot.empty()) {
      std::string error;
      // The whole window, bars and all, as a player sees it.
      if (platform::GlScreenshot::Save(options.screenshot, window.drawableWidth(), window.drawableHeight(), &error)) {
        platform::Log::Info("Saved a screenshot of frame {0} to {1}", frame, options.screenshot.string());
      } else {
        platform::Log::Error("{0}", error);
        exitCode = 1;
      }
    }
    window.Swap();
    const int target = platform::Application::targetFrameRate();
    if (plan.paced && world.paused()) {
      clock.WaitForFrameEnd(kPausedFramesPerSecond);
    } else if (plan.paced && (target > 0 || !window.vsync())) {
      clock.WaitForFrameEnd(target > 0 ? target : kDefaultFramesPerSecond);
    }
  }
  platform::Log::Info("Closed after {0} frames", frame);
  world.Quit();
  return exitCode;
}

}  // namespace

int RunDesktop(const AppOptions& options, const platform::PointerScript* script) {
  const AppSession session(options);
  if (!session.usable()) return session.exitCode();
  if (std::string error; !InstallServiceSettings(options, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }
  platform::SdlWindow::Settings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  settings.fullscreen = options.fullscreen;
  std::string error;
  const std::unique_ptr<platform::SdlWindow> window = platform::SdlWindow::Open(settings, &error);
  if (!window) {
    const bool noDisplay = error == platform::SdlWindow::kNoDisplay;
    std::fprintf(stderr, "lanehold: %s%s\n", error.c_str(), noDisplay ? "" : " (try --headless)");
    return 1;
  }
  // Runs on the fixed clock (tests, screenshots) only record the addresses
  // they would open; a player's window opens them.
  std::optional<platform::SdlBrowserOpener> browser;
  if (!script && options.screenshot.empty()) browser.emplace();
  // The world and its GL objects go before the context they live in.
  return Play(options, script, *window);
}

}  // namespace app
