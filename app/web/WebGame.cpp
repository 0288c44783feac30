// The browser's RunDesktop: the same game as the desktop window, with the
// frame loop handed to the browser's animation frames. main returns to the
// page at once and the run lives on between frames, so everything it needs
// is kept here, for the page's whole life.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/AppSession.h"
#include "app/DesktopGame.h"
#include "app/RunReport.h"
#include "app/ServiceStartup.h"
#include "game/economy/SaveManager.h"
#include "game/flow/SaveStateReport.h"
#include "game/flow/GameData.h"
#include "game/flow/StartupScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/backends/headless/HeadlessClock.h"
#include "platform/backends/sdl/SdlAudioOutput.h"
#include "platform/backends/sdl/GlRenderer.h"
#include "platform/backends/sdl/SdlBrowserOpener.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/sdl/SdlFrameClock.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/backends/web/WebStorage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerScript.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Screen.h"
#include "platform/store/Json.h"

namespace app {

namespace {

struct WebRun {
  AppOptions options;
  std::optional<platform::PointerScript> script;
  // With a pointer script the frames advance on the fixed 1/60 s clock, as
  // headless, so the page plays the same game as `lanehold --headless`.
  bool fixedClock = false;
  int lastFrame = -1;  // -1: as long as the page is open
  int frame = 0;
  std::unique_ptr<AppSession> session;
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::SdlEventPump> pump;
  std::unique_ptr<game::GameData> data;  // outlives the world, whose templates read it
  std::unique_ptr<platform::World> world;
  platform::InputSystem* input = nullptr;
  platform::SdlFrameClock clock;
  platform::WebCanvas canvas;
  platform::JsonRecord restored;
  platform::Subscription onLoad;
  // A player's page opens the privacy policy in a tab of its own; a
  // scripted run only records the address, as on the desktop.
  std::optional<platform::SdlBrowserOpener> browser;
};

WebRun* run = nullptr;

std::unique_ptr<platform::AudioDevice> OpenSpeaker() {
  std::string error;
  if (auto output = platform::SdlAudioOutput::Open(&error)) return output;
  platform::Log::Warning("No sound in this browser ({0}); playing silently", error);
  return std::make_unique<platform::NullAudioDevice>();
}

void Finish(WebRun& web) {
  emscripten_cancel_main_loop();
  LogRunOutcome(*web.world, web.frame);
  web.world->Quit();
  PrintRunState(web.restored);
  // What the browser tests wait for.
  EM_ASM(window.laneholdDone = true;);
}

void Frame() {
  WebRun& web = *run;
  if (web.canvas.Fit(platform::QualitySettings::current().resolutionScale)) web.pump->SyncScreenSize();
  web.pump->Pump(*web.world, *web.input);
  if (web.script) web.script->Feed(platform::Time::frameCount() + 1, *web.input, platform::Screen::height());
  const float realSeconds = web.clock.Next();
  web.world->Tick(web.fixedClock ? platform::HeadlessClock::kFrameSeconds : realSeconds);
  web.window->Swap();
  if (++web.frame == web.lastFrame) Finish(web);
}

}  // namespace

int RunDesktop(const AppOptions& options, const platform::PointerScript* script) {
  run = new WebRun();  // the page's whole life
  WebRun& web = *run;
  web.options = options;
  if (web.options.dataDir.empty()) web.options.dataDir = platform::WebStorage::kFolder;
  if (script) web.script = *script;
  web.fixedClock = script != nullptr;
  if (!script) web.browser.emplace();
  web.lastFrame = options.framesGiven ? options.frames : -1;
  web.session = std::make_unique<AppSession>(web.options);
  if (!web.session->usable()) return web.session->exitCode();
  platform::WebStorage::Install();
  std::string error;
  if (!InstallServiceSettings(web.options, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }

  platform::SdlWindow::Settings settings;
  settings.width = options.windowWidth;
  settings.height = options.windowHeight;
  web.window = platform::SdlWindow::Open(settings, &error);
  if (!web.window) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }
  web.pump = std::make_unique<platform::SdlEventPump>(*web.window);
  web.canvas.Fit(platform::QualitySettings::current().resolutionScale);
  web.pump->SyncScreenSize();
  web.data = std::make_unique<game::GameData>();
  web.world = std::make_unique<platform::World>();
  platform::World& world = *web.world;
  web.input = &platform::InputSystem::Of(world);
  const platform::GlRenderer& renderer = world.AddSystem<platform::GlRenderer>(world, options.font);
  if (!renderer.ok()) {
    std::fprintf(stderr, "lanehold: %s\n", renderer.error().c_str());
    return 1;
  }
  world.AddSystem<platform::AudioSystem>(OpenSpeaker());
  // The web answers come in between animation frames, so nothing waits on
  // them here: the frames keep the browser's own pace.
  if (!game::StartupScenes::Start(world, *web.data, web.options.assets, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 1;
  }
  // Subscribed after the scene's owners, so it sees what they restored.
  web.onLoad = game::SaveManager::OnLoad.Listen([] { run->restored = game::SaveStateReport::Capture(); });
  // The page tells of its hiding (another tab, the phone's home screen)
  // while no animation frame runs, so the notice is pumped at once: the
  // game pauses and saves before the browser may drop the page.
  EM_ASM({
    document.addEventListener('visibilitychange', function() {
      Module._lanehold_page_visibility(document.hidden ? 1 : 0);
    });
  });
  emscripten_set_main_loop(&Frame, 0, 1);
  return 0;
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void lanehold_page_visibility(int hidden) {
  if (!app::run || !app::run->world) return;
  SDL_Event notice{};
  notice.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&notice);
  app::run->pump->Pump(*app::run->world, *app::run->input);
}
