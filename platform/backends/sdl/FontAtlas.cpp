/*
 * Bakes a font into one bitmap with stb_truetype, then answers glyph and kerning lookups. Load
 * reads the file, takes the metrics, paints the solid block, packs the glyphs below it and
 * converts their boxes to texture coordinates. ranges_ holds indices into glyphs_, so both follow
 * the order of kRanges. fontFile_ must stay in place and unchanged while the atlas lives, because
 * the stb font info points into it.
 */
#include "platform/backends/sdl/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {

namespace {

// Latin-1, then the dashes, quotes, ellipsis and euro sign of typed text.
struct CodepointRange {
  char32_t first;
  int count;
};
constexpr CodepointRange kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2013, 2}, {0x2018, 2}, {0x201C, 2}, {0x2026, 1},
                                      {0x20AC, 1}};
constexpr int kSolidBlock = 4;  // pixels, in the atlas's top-left corner

}  // namespace

// Defined here so that the header does not need stb_truetype.
struct FontAtlas::FontInfo {
  stbtt_fontinfo font;
};

// Defaulted here rather than in the header because destroying info_ needs the complete FontInfo.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& path, std::string* error) {
  // The constructor is private, so make_unique can not be used.
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read the font " + path.string();
    return nullptr;
  }
  atlas->fontFile_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  atlas->info_ = std::make_unique<FontInfo>();
  const unsigned char* data = atlas->fontFile_.data();
  // Emptiness is tested first so that stb does not read a header from an empty buffer.
  if (atlas->fontFile_.empty() || !stbtt_InitFont(&atlas->info_->font, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    *error = "the font " + path.string() + " is not a TrueType font";
    return nullptr;
  }
  const stbtt_fontinfo& font = atlas->info_->font;
  atlas->scale_ = stbtt_ScaleForPixelHeight(&font, kBakePixels);
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
  atlas->ascent_ = static_cast<float>(ascent) * atlas->scale_;
  // The font gives the descent as a negative height below the baseline; it is turned into a
  // positive distance here, and subtracting it below adds it to the line height.
  atlas->descent_ = static_cast<float>(-descent) * atlas->scale_;
  atlas->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * atlas->scale_;

  atlas->pixels_.assign(static_cast<std::size_t>(kSize * kSize), 0);
  for (int y = 0; y < kSolidBlock; ++y) {
    for (int x = 0; x < kSolidBlock; ++x) atlas->pixels_[static_cast<std::size_t>(y * kSize + x)] = 255;
  }
  // Pixel 2 of 1024, the shared corner of the block's four middle pixels, so even a filtered read
  // there touches solid pixels only.
  atlas->solidUv_ = (kSolidBlock * 0.5f) / static_cast<float>(kSize);

  stbtt_pack_context pack;
  // The packer leaves out the solid block by starting past it.
  unsigned char* start = atlas->pixels_.data() + kSolidBlock * kSize;
  // The packer sees a bitmap four rows shorter that begins below the block, with the same row
  // stride. One pixel of padding separates neighbouring glyphs.
  if (!stbtt_PackBegin(&pack, start, kSize, kSize - kSolidBlock, kSize, 1, nullptr)) {
    *error = "cannot start packing the font";
    return nullptr;
  }
  std::vector<stbtt_packedchar> packed;
  for (const CodepointRange& range : kRanges) {
    const std::size_t offset = packed.size();
    packed.resize(offset + static_cast<std::size_t>(range.count));
    stbtt_PackFontRange(&pack, data, 0, kBakePixels, static_cast<int>(range.first), range.count,
                        packed.data() + offset);
    // The offset is the count before this range was added: the first range holds glyphs 0 to 94,
    // so the second starts at 95.
    atlas->ranges_.push_back({range.first, range.count, offset});
  }
  stbtt_PackEnd(&pack);

  const float texel = 1.0f / static_cast<float>(kSize);
  for (const stbtt_packedchar& c : packed) {
    // Packed rows count from the packer's own first row, so row 10 there is row 14 of the atlas.
    // Columns need no shift.
    const float top = static_cast<float>(c.y0 + kSolidBlock);
    const float bottom = static_cast<float>(c.y1 + kSolidBlock);
    atlas->glyphs_.push_back({c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 * texel, top * texel, c.x1 * texel,
                              bottom * texel, c.xadvance});
  }
  return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  for (const Range& range : ranges_) {
    if (codepoint >= range.first && codepoint < range.first + static_cast<char32_t>(range.count)) {
      // For 'A', 0x41, in the range starting at 0x20, this is glyph 33.
      return &glyphs_[range.glyphOffset + (codepoint - range.first)];
    }
  }
  return nullptr;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  // Read from the font itself in font units, then scaled to baked pixels like the metrics.
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

}  // namespace platform
