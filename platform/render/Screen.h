#pragma once

namespace platform {

// The size of the drawable area in pixels, as cameras and canvases read it.
// The desktop backend sets it when the window opens or resizes; headless
// worlds keep the phone-shaped default so layouts match the device.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  // One density-independent pixel per pixel: the baseline density, so code
  // that scales thresholds by dpi behaves the same headless as at 1:1.
  static constexpr float kDefaultDpi = 160.0f;

  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }

  // A minimised window reports zero; keep at least one pixel so aspect
  // ratios and scale factors never divide by zero.
  static void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }

  // Where the game's box starts in the window, in pixels from its
  // bottom-left corner: beside the bars of a letterboxed window (Letterbox),
  // else 0. Everything the game reads is inside the box.
  static int left() { return left_; }
  static int bottom() { return bottom_; }
  static void SetOrigin(int left, int bottom) {
    left_ = left < 0 ? 0 : left;
    bottom_ = bottom < 0 ? 0 : bottom;
  }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
  static inline float dpi_ = kDefaultDpi;
  static inline int left_ = 0;
  static inline int bottom_ = 0;
};

}  // namespace platform
