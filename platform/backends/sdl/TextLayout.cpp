/*
 * Turns UTF-8 into code points and splits those into lines by measured width. Break gives its
 * lines as indices, so they mean something only beside the string they came from. The same Width
 * decides the breaks and fills in each line's width, so the two agree.
 */
#include "platform/backends/sdl/TextLayout.h"

#include "platform/backends/sdl/FontAtlas.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u32string TextLayout::Decode(std::string_view utf8) {
  std::u32string text;
  Decode(utf8, text);
  return text;
}

void TextLayout::Decode(std::string_view utf8, std::u32string& text) {
  text.clear();
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      text.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the lead's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and (3 << 6) | 0x29
    // gives U+00E9.
    char32_t codepoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    text.push_back(valid ? codepoint : kReplacement);
    // After a bad sequence only the lead is skipped, so a good character right behind it still
    // decodes.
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
    if (maxWidth > 0.0f && breakable && Width(font, text, lineStart, i + 1) > maxWidth) {
      push(lastSpace);
      lineStart = lastSpace + 1;
      lastSpace = std::u32string::npos;
      // The word is walked again as part of the new line; the space before it belongs to neither
      // line.
      i = lineStart;
      continue;
    }
    ++i;
  }
  // Empty text, or a trailing new line, still yields an empty last line.
  push(text.size());
}

float TextLayout::Width(const FontAtlas& font, const std::u32string& text, std::size_t begin, std::size_t end) {
  float width = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    if (const FontAtlas::Glyph* glyph = font.Find(text[i])) width += glyph->advance;
    if (i + 1 < end) width += font.Kerning(text[i], text[i + 1]);
  }
  return width;
}

}  // namespace platform
