#pragma once

namespace platform {

// The page's canvas: its size on the page comes from the page's style (a
// portrait box that fills a phone's screen and follows rotation and
// resizing); its drawing buffer is that size in device pixels times the
// quality level's resolution scale, so a phone at the lighter level draws
// fewer pixels and the browser stretches them. Fit is called once a frame
// and reports whether the buffer changed size.
class WebCanvas {
 public:
  bool Fit(float resolutionScale);

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
