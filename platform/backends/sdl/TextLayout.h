#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontAtlas;

// Breaks a label into lines: at new lines, and between words where a line
// would run past the width. A word longer than the width keeps its own
// line rather than being cut. Widths are in the atlas's baked pixels.
class TextLayout {
 public:
  struct Line {
    std::size_t begin;  // into the decoded text
    std::size_t end;
    float width;
  };

  // UTF-8 to code points; a broken sequence becomes U+FFFD.
  static std::u32string Decode(std::string_view utf8);
  // The same into `out` (cleared first), which keeps its room.
  static void Decode(std::string_view utf8, std::u32string& out);
  // `maxWidth` <= 0 breaks at new lines only. `out` is cleared first.
  static void Break(const FontAtlas& font, const std::u32string& text, float maxWidth, std::vector<Line>& out);
  static float Width(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end);
};

}  // namespace platform
