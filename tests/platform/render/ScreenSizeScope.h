#pragma once

#include "platform/render/Screen.h"

namespace testing_support {

// Sets the screen size for one test and puts the previous one back, since
// the screen is engine-wide.
class ScreenSizeScope {
 public:
  ScreenSizeScope(int width, int height)
      : previousWidth_(platform::Screen::width()), previousHeight_(platform::Screen::height()) {
    platform::Screen::SetSize(width, height);
  }
  ~ScreenSizeScope() { platform::Screen::SetSize(previousWidth_, previousHeight_); }
  ScreenSizeScope(const ScreenSizeScope&) = delete;
  ScreenSizeScope& operator=(const ScreenSizeScope&) = delete;

 private:
  int previousWidth_;
  int previousHeight_;
};

}  // namespace testing_support
