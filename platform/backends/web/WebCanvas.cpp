#include "platform/backends/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

bool WebCanvas::Fit(float resolutionScale) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  const double scale = emscripten_get_device_pixel_ratio() * static_cast<double>(resolutionScale);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * scale)));
  if (width == width_ && height == height_) {
    // SDL sets the buffer back to the page size on the browser's resize
    // events; the next frame puts it right.
    int current = 0;
    int currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
    if (current == width && currentHeight == height) return false;
  }
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(kCanvas, width, height);
  return true;
}

}  // namespace platform
