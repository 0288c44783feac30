#pragma once

namespace platform {

class World;

// Why the application is away from the player, from the window's and the
// system's notifications, and the world's pause hook set from it: the world
// is paused while any reason holds. A window minimised and then given focus
// is shown again, so focus clears a minimise whose restore never came (some
// window managers send none); the system's background notice is kept apart,
// as only its own foreground notice ends it.
class ApplicationFocus {
 public:
  enum class Notice { FocusLost, FocusGained, Minimised, Restored, Background, Foreground };

  void Notify(Notice notice, World& world);
  bool away() const { return !focused_ || minimised_ || background_; }

 private:
  bool focused_ = true;
  bool minimised_ = false;
  bool background_ = false;
};

}  // namespace platform
