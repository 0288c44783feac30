/*
 * Turns a UTF-8 label into placed lines in steps that keep no state of their own: Decode gives
 * code points, Break cuts them into index ranges, and Place and Ink fit those ranges to an area.
 * Break and Width work in baked pixels, while Place, LineLeft and Ink work in the area's units,
 * with Placement's scale as the bridge. A caller therefore has to convert the area's width before
 * Break, and give Place the number of lines Break made.
 */
#include "platform/backends/sdl/TextLayout.h"

#include "platform/backends/sdl/FontAtlas.h"

#include <algorithm>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Middle anchors answer no to both IsUpper and IsLower, and centre ones to both IsLeft and
// IsRight; Place and LineLeft treat that as centred.
bool IsUpper(TextAnchor anchor) {
  return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::UpperCenter || anchor == TextAnchor::UpperRight;
}
bool IsLower(TextAnchor anchor) {
  return anchor == TextAnchor::LowerLeft || anchor == TextAnchor::LowerCenter || anchor == TextAnchor::LowerRight;
}
bool IsLeft(TextAnchor anchor) {
  return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::MiddleLeft || anchor == TextAnchor::LowerLeft;
}
bool IsRight(TextAnchor anchor) {
  return anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight || anchor == TextAnchor::LowerRight;
}

}  // namespace

std::u32string TextLayout::Decode(std::string_view utf8) {
  std::u32string text;
  Decode(utf8, text);
  return text;
}

void TextLayout::Decode(std::string_view utf8, std::u32string& text) {
  text.clear();
  // Each code point uses up at least one byte, so the byte count is always room enough.
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the length: 0xE2 starts with 1110, so 3 bytes. A stray
    // continuation byte such as 0x82 gives 0 and is replaced below, as is a sequence cut off by
    // the end of the text.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      text.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. For E2 82 AC
    // that is 2, then 0x82, then 0x20AC.
    char32_t codepoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    text.push_back(valid ? codepoint : kReplacement);
    // A broken sequence skips its lead byte only, so the bytes after it get their own chance: E2
    // 41 42 gives U+FFFD, A, B.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
}

void TextLayout::Break(const FontAtlas& font, const std::u32string& text, float maxWidth, std::vector<Line>& out) {
  out.clear();
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::u32string::npos;
  const auto push = [&](std::size_t end) { out.push_back({lineStart, end, Width(font, text, lineStart, end)}); };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == U'\n') {
      push(i);
      lineStart = i + 1;
      lastSpace = std::u32string::npos;
      ++i;
      continue;
    }
    if (text[i] == U' ') lastSpace = i;
    const bool breakable = lastSpace != std::u32string::npos && lastSpace > lineStart;
    // The character at i is measured too, even a space. With every glyph 10 wide, no kerning and a
    // limit of 55, "aa bb cc" reaches 60 at the second space and breaks there, leaving "aa bb".
    // The space belongs to neither line. A space that opens a line is no break point, as it would
    // leave an empty line.
    if (maxWidth > 0.0f && breakable && Width(font, text, lineStart, i + 1) > maxWidth) {
      push(lastSpace);
      lineStart = lastSpace + 1;
      lastSpace = std::u32string::npos;
      i = lineStart;
      continue;
    }
    ++i;
  }
  // The last line has no break after it, so it is pushed here; empty text still gives one empty
  // line.
  push(text.size());
}

// Kerning is added only between pairs inside the range, so a line's width does not depend on what
// follows it. A character without a glyph adds no advance.
float TextLayout::Width(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end) {
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    if (const FontAtlas::Glyph* glyph = font.Find(text[i])) width += glyph->advance;
    if (i + 1 < end) width += font.Kerning(text[i], text[i + 1]);
  }
  return width;
}

TextLayout::Placement TextLayout::Place(const FontAtlas& font, std::size_t lineCount, float fontSize,
                                        TextAnchor anchor, Rect area) {
  const float k = fontSize / FontAtlas::kBakePixels;
  const float lineHeight = font.lineHeight() * k;
  const float total = lineHeight * static_cast<float>(lineCount);
  // With y up, top is the upper edge of the whole block. Three lines of 20 in an area from 0 to
  // 100 start at 100 for upper anchors, 60 for lower and 80 for middle.
  const float top = IsUpper(anchor)   ? area.yMax()
                    : IsLower(anchor) ? area.yMin() + total
                                      : area.center().y + total * 0.5f;
  // Each line's box is centred on its share of the height.
  return {k, top - (lineHeight + (font.ascent() - font.descent()) * k) * 0.5f, lineHeight};
}

// A line wider than the area sticks out on the side away from its anchor, or equally on both when
// centred.
float TextLayout::LineLeft(TextAnchor anchor, Rect area, float width) {
  return IsLeft(anchor) ? area.xMin() : IsRight(anchor) ? area.xMax() - width : area.center().x - width * 0.5f;
}

Rect TextLayout::Ink(const FontAtlas& font, const std::vector<Line>& lines, const Placement& placement,
                     TextAnchor anchor, Rect area) {
  if (lines.empty()) return {};
  float left = 0.0f;
  float right = 0.0f;
  // Tells the first line with width from later ones; growing from the initial zeros instead would
  // stretch the box to x = 0.
  bool any = false;
  for (const Line& line : lines) {
    if (line.width <= 0.0f) continue;
    const float width = line.width * placement.scale;
    const float x = LineLeft(anchor, area, width);
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x + width) : x + width;
    any = true;
  }
  if (!any) return {};
  const float top = placement.firstBaseline + font.ascent() * placement.scale;
  const float bottom = placement.firstBaseline - placement.lineHeight * static_cast<float>(lines.size() - 1) +
                       font.descent() * placement.scale;
  return Rect::MinMaxRect(left, bottom, right, top);
}

}  // namespace platform
