#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// The desktop window with its OpenGL 3.3 core context. Opening it brings up
// SDL's video; closing it (the destructor) shuts that down again.
class SdlWindow {
 public:
  struct Settings {
    std::string title = "Lanehold";
    int width = 540;  // a phone's 9:16, at a size that fits a laptop screen
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
  };

  // What Open says when SDL finds no display to open a window on.
  static constexpr const char* kNoDisplay = "no display: run under a virtual display (xvfb-run) or use --headless";

  // Nothing, with the reason in `error`, when there is no display or SDL
  // or the GL context fail.
  static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The drawable size in pixels, which differs from the window's size in
  // points on high-density screens.
  int drawableWidth() const;
  int drawableHeight() const;
  // The window's size in SDL's points, the unit of its mouse events.
  int pointWidth() const;
  int pointHeight() const;
  // Whether swaps wait for the display; when not, the loop paces itself.
  bool vsync() const { return vsync_; }
  std::uint32_t id() const;

  void Swap();

 private:
  SdlWindow(SDL_Window* window, void* context, bool vsync) : window_(window), context_(context), vsync_(vsync) {}

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool vsync_;
};

}  // namespace platform
