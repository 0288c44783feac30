/*
 * Reads the back buffer into memory, turns its rows over and writes them as a PNG.
 */
#include "platform/backends/sdl/GlScreenshot.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/backends/sdl/Gl.h"

namespace platform {

bool GlScreenshot::Save(const std::filesystem::path& path, int width, int height, std::string* error) {
  constexpr int kChannels = 3;
  const auto stride = static_cast<std::size_t>(width * kChannels);
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
  // Rows are packed without gaps, as stride assumes; GL's default alignment of 4 would pad a
  // 5-pixel row from 15 bytes to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; an image file's at the top.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int row = 0; row < height; ++row) {
    // With a height of 3, output row 0 copies source row 2 and output row 2 copies source row 0.
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(height - 1 - row));
    std::copy(from, from + static_cast<std::ptrdiff_t>(stride),
              flipped.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(row)));
  }
  if (!stbi_write_png(path.string().c_str(), width, height, kChannels, flipped.data(), static_cast<int>(stride))) {
    *error = "cannot write the screenshot " + path.string();
    return false;
  }
  return true;
}

}  // namespace platform
