#include "platform/backends/sdl/SdlBrowserOpener.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/services/SystemBrowser.h"

namespace platform {

// The lambda captures nothing, so the installed opener never points back at this object; its
// result tells SystemBrowser whether SDL accepted the address.
SdlBrowserOpener::SdlBrowserOpener() {
  SystemBrowser::InstallOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("The browser did not open {0}: {1}", url, SDL_GetError());
    return false;
  });
}

SdlBrowserOpener::~SdlBrowserOpener() { SystemBrowser::RemoveOpener(); }

}  // namespace platform
