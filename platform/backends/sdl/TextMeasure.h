#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/TextLayout.h"
#include "platform/core/Rect.h"

namespace platform {

class FontAtlas;
class Text;

// Where a label's letters land, broken and placed exactly as the renderer
// draws them, without a window: what the layout checks read.
class TextMeasure {
 public:
  // Nothing, with the reason in `error`, when the font cannot be read.
  static std::unique_ptr<TextMeasure> Load(const std::filesystem::path& fontPath, std::string* error);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // In the label's own units, like `area` (its rect()).
  Rect Ink(const Text& text, Rect area);

 private:
  explicit TextMeasure(std::unique_ptr<FontAtlas> font);

  std::unique_ptr<FontAtlas> font_;
  std::u32string codepoints_;
  std::vector<TextLayout::Line> lines_;
};

}  // namespace platform
