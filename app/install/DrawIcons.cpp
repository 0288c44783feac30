// Draws the game's icon with its own interface code, the Battle tab's
// crossed swords on its golden rounded square, and writes it as a PNG with
// transparent corners at every size in kSizes: FOLDER/<n>x<n>/apps/NAME.png.
// scripts/icons.sh runs it under a virtual display and keeps the result in
// app/install/icons, which the install and the browser page use.
//
//   lanehold_icons FOLDER NAME
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprites.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
constexpr int kLargest = 512;

platform::Image& AddImage(platform::GameObject& object, std::string_view sprite, platform::Color color,
                          platform::Vector2 inset) {
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {-2 * inset.x, -2 * inset.y};
  auto& image = object.AddComponent<platform::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  return image;
}

// The last frame's pixels, bottom row first, as GL reads them.
std::vector<unsigned char> Draw(platform::World& world, platform::Camera& camera, platform::Color background,
                                int size) {
  camera.clearColor = background;
  world.Tick(1.0f / 60.0f);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Drawn once over black and once over white, a pixel's coverage is how far
// the two differ, and its colour the one over black undone by it.
std::vector<unsigned char> WithCoverage(const std::vector<unsigned char>& black,
                                        const std::vector<unsigned char>& white, int size) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t from = static_cast<std::size_t>(((size - 1 - y) * size + x) * 3);
      const std::size_t to = static_cast<std::size_t>((y * size + x) * 4);
      const int alpha = 255 - (white[from + 1] - black[from + 1]);
      for (int c = 0; c < 3; ++c) {
        rgba[to + c] = alpha > 0 ? static_cast<unsigned char>(std::min(255, black[from + c] * 255 / alpha)) : 0;
      }
      rgba[to + 3] = static_cast<unsigned char>(std::clamp(alpha, 0, 255));
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: lanehold_icons FOLDER NAME\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string name = argv[2];
  platform::SdlWindow::Settings settings;
  settings.width = kLargest;
  settings.height = kLargest;
  std::string error;
  const std::unique_ptr<platform::SdlWindow> window = platform::SdlWindow::Open(settings, &error);
  if (!window) {
    std::fprintf(stderr, "lanehold_icons: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    platform::World world;
    const platform::GlRenderer& renderer = world.AddSystem<platform::GlRenderer>(world, LANEHOLD_FONT_PATH);
    if (!renderer.ok()) {
      std::fprintf(stderr, "lanehold_icons: %s\n", renderer.error().c_str());
      return 1;
    }
    platform::Scene& scene = world.scene();
    auto& camera = scene.CreateObject("Camera").AddComponent<platform::Camera>();
    platform::GameObject& root = scene.CreateObject("Icon");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.referenceResolution = {kLargest, kLargest};
    platform::GameObject& square = scene.CreateObject("Square", &root.transform());
    AddImage(square, platform::sprites::kRounded, {0.98f, 0.74f, 0.18f}, {16, 16});
    platform::GameObject& swords = scene.CreateObject("Swords", &root.transform());
    AddImage(swords, platform::sprites::kBattle, {0.22f, 0.25f, 0.32f}, {80, 80});

    for (const int size : kSizes) {
      platform::Screen::SetSize(size, size);
      const std::vector<unsigned char> black = Draw(world, camera, platform::Color::black(), size);
      const std::vector<unsigned char> white = Draw(world, camera, platform::Color::white(), size);
      const std::filesystem::path png =
          folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (name + ".png");
      std::filesystem::create_directories(png.parent_path());
      if (!stbi_write_png(png.string().c_str(), size, size, 4, WithCoverage(black, white, size).data(), size * 4)) {
        std::fprintf(stderr, "lanehold_icons: cannot write %s\n", png.string().c_str());
        status = 1;
      }
    }
    world.Quit();
  }
  return status;
}
