#pragma once

#include <filesystem>

namespace platform {

// The browser's lasting storage: the page mounts IndexedDB's file system at
// kFolder and loads it before the game starts (storage.js); from Install on,
// every completed save (DurableWrites) copies the folder back out. IndexedDB
// writes each copy in one transaction, so a tab closed during a copy keeps
// the previous one whole.
class WebStorage {
 public:
  static constexpr const char* kFolder = "/persist";

  static void Install();
};

}  // namespace platform
