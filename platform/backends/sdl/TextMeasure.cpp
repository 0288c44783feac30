/*
 * Measures a label with no drawing, by running TextLayout's steps over a font it owns. The decoded
 * text and lines live in members so that repeated calls reuse their room, which means calls on one
 * object must not overlap.
 */
#include "platform/backends/sdl/TextMeasure.h"

#include "platform/backends/sdl/FontAtlas.h"
#include "platform/ui/Text.h"

namespace platform {

std::unique_ptr<TextMeasure> TextMeasure::Load(const std::filesystem::path& fontPath, std::string* error) {
  std::unique_ptr<FontAtlas> font = FontAtlas::Load(fontPath, error);
  if (!font) return nullptr;
  return std::unique_ptr<TextMeasure>(new TextMeasure(std::move(font)));
}

TextMeasure::TextMeasure(std::unique_ptr<FontAtlas> font) : font_(std::move(font)) {}

// Defined here because destroying font_ needs the whole FontAtlas, which the header only declares.
TextMeasure::~TextMeasure() = default;

Rect TextMeasure::Ink(const Text& text, Rect area) {
  if (text.text().empty() || text.fontSize <= 0) return {};
  TextLayout::Decode(text.text(), codepoints_);
  const float size = text.drawnSize();
  // Break wants baked pixels: at half scale, an area 100 wide allows 200.
  TextLayout::Break(*font_, codepoints_, area.width / (size / FontAtlas::kBakePixels), lines_);
  const TextLayout::Placement place = TextLayout::Place(*font_, lines_.size(), size, text.alignment, area);
  return TextLayout::Ink(*font_, lines_, place, text.alignment, area);
}

}  // namespace platform
