#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

// What the renderer may leave out to run on a weaker machine.
struct RenderQuality {
  bool shadows = true;
  // Share of each particle burst that is drawn, (0, 1]; at least one
  // particle of a burst is always drawn.
  float particleShare = 1.0f;
  // Share of the screen's pixels drawn in each direction, (0, 1], where the
  // platform can stretch a smaller picture for free (the browser's canvas):
  // a phone's screen has more pixels than its graphics chip can fill at the
  // frame rate.
  float resolutionScale = 1.0f;
};

// The named quality levels and the one in force, engine-wide like the
// screen size. The GL passes read current() every frame, so a change shows
// on the next frame. Levels are fixed here rather than read from data: the
// settings panel names them.
class QualitySettings {
 public:
  struct Level {
    std::string_view name;
    RenderQuality quality;
  };

  static constexpr std::array<Level, 2> kLevels{{
      {"Performant", {.shadows = false, .particleShare = 0.5f, .resolutionScale = 0.5f}},
      {"Balanced", {.shadows = true, .particleShare = 1.0f, .resolutionScale = 1.0f}},
  }};
  static constexpr int kDefaultLevel = 1;

  // The index of the level of that name; -1 when there is none.
  static int Find(std::string_view name);
  // Out-of-range indices are ignored and reported false.
  static bool SetLevel(int index);
  static int level() { return level_; }
  static const RenderQuality& current() { return kLevels[static_cast<std::size_t>(level_)].quality; }
  // How many of a burst's `count` particles are drawn.
  static int ParticlesDrawn(int count);

 private:
  static inline int level_ = kDefaultLevel;
};

}  // namespace platform
