#pragma once

namespace platform {

// Hands SystemBrowser's addresses to the desktop's browser (SDL_OpenURL)
// while it lives, and puts the recording-only default back after.
class SdlBrowserOpener {
 public:
  SdlBrowserOpener();
  ~SdlBrowserOpener();
  SdlBrowserOpener(const SdlBrowserOpener&) = delete;
  SdlBrowserOpener& operator=(const SdlBrowserOpener&) = delete;
};

}  // namespace platform
