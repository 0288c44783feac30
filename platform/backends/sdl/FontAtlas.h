#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One TrueType font baked at one pixel size into a single-channel coverage
// bitmap, with a solid block in its corner that plain shapes sample, so the
// whole interface draws from one texture. Covers Latin-1 and a few common
// signs; other characters draw as nothing.
class FontAtlas {
 public:
  static constexpr float kBakePixels = 48.0f;
  static constexpr int kSize = 1024;

  // Where a glyph lands relative to the pen on the baseline, in baked
  // pixels with y down (as the font file has it), and where it is in the atlas.
  struct Glyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    float advance;
  };

  // Nothing, with the reason in `error`, when the file is missing or broken.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& path, std::string* error);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The middle of the solid block.
  float solidU() const { return solidUv_; }
  float solidV() const { return solidUv_; }

  // nullptr for a character the atlas does not hold.
  const Glyph* Find(char32_t codepoint) const;
  // The extra advance between two characters, in baked pixels.
  float Kerning(char32_t left, char32_t right) const;

  // Baked pixels from the baseline up to the tallest glyph, and down.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }

 private:
  struct Range {
    char32_t first;
    int count;
    std::size_t glyphOffset;
  };
  struct FontInfo;

  FontAtlas() = default;

  std::vector<std::uint8_t> fontFile_;
  std::unique_ptr<FontInfo> info_;
  std::vector<std::uint8_t> pixels_;
  std::vector<Glyph> glyphs_;
  std::vector<Range> ranges_;
  float scale_ = 1.0f;  // font units to baked pixels
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineHeight_ = 0.0f;
  float solidUv_ = 0.0f;
};

}  // namespace platform
