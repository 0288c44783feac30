#pragma once

#include <functional>

namespace platform {

// Told each time a save has reached the data folder whole: the settings
// store committed, or a file replaced by AtomicFile. Where the folder is
// only a copy of the real storage (the browser's, kept in IndexedDB) the
// listener copies it out then, so what survives a closed tab is always a
// completed save. One listener, process-wide; none by default.
class DurableWrites {
 public:
  using Listener = std::function<void()>;

  // Replaces the listener; an empty one removes it. Returns the previous one.
  static Listener SetListener(Listener listener);
  static void Notify();
};

}  // namespace platform
