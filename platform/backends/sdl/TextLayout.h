#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/ui/Text.h"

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

  // Where broken lines sit in a label's area (its own units, y up): `scale`
  // is units per baked pixel, the first line's baseline and the step down.
  struct Placement {
    float scale;
    float firstBaseline;
    float lineHeight;
  };
  static Placement Place(const FontAtlas& font, std::size_t lineCount, float fontSize, TextAnchor anchor, Rect area);
  // The left end of a line `width` units long.
  static float LineLeft(TextAnchor anchor, Rect area, float width);
  // The box the lines' letters cover, from the first line's ascent to the
  // last one's descent; empty lines count for their height only.
  static Rect Ink(const FontAtlas& font, const std::vector<Line>& lines, const Placement& placement,
                  TextAnchor anchor, Rect area);
};

}  // namespace platform
