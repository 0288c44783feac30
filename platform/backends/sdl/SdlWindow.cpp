#include "platform/backends/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// With no X or Wayland display SDL falls back to drivers that draw nowhere,
// and a window on them would run unseen for ever. Asked for by name (a
// test's SDL_VIDEODRIVER) they are kept.
bool DrawsNowhere() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && *asked)) return false;
  const std::string_view name = driver;
  return name == "offscreen" || name == "dummy";
#endif
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SdlError("cannot start SDL video");
    return nullptr;
  }
  if (DrawsNowhere()) {
    *error = kNoDisplay;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2 is asked for as OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // shadows mark each pixel once

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    *error = SdlError("cannot open the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    *error = SdlError("cannot make an OpenGL 3.3 core context");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const bool vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, vsync));
}

SdlWindow::~SdlWindow() {
  // The context goes before its window, and both before the video subsystem they depend on.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last part of SDL to go takes SDL's own helpers (its bus connection)
  // with it.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int SdlWindow::drawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(window_, &width, nullptr);
  return width;
}

int SdlWindow::drawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &height);
  return height;
}

int SdlWindow::pointWidth() const {
  int width = 0;
  SDL_GetWindowSize(window_, &width, nullptr);
  return width;
}

int SdlWindow::pointHeight() const {
  int height = 0;
  SDL_GetWindowSize(window_, nullptr, &height);
  return height;
}

std::uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
