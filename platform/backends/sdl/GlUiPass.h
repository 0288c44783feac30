#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/FontAtlas.h"
#include "platform/backends/sdl/GlProgram.h"
#include "platform/backends/sdl/GlVertexArray.h"
#include "platform/backends/sdl/TextLayout.h"
#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/ui/SpriteResolver.h"

namespace platform {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
class Toggle;

// The interface over every camera: canvases in sorting order, each drawn
// depth first (CanvasOrder), as one batch of screen-pixel triangles from one
// texture. Images fill their rectangle with their sprite (Sprites.h), or a
// plain rectangle without one; Filled ones show only their share: from the
// left, from the bottom, or clockwise from the top. A button's target image
// takes the button's look (Button::Look); sliders and toggles get a plain
// track and box; labels are set in the baked font, wrapped to their width.
class GlUiPass {
 public:
  // Nothing, with the reason in `error`, when the shaders fail or the font
  // cannot be read (the error names the file).
  static std::unique_ptr<GlUiPass> Create(const std::filesystem::path& fontPath, std::string* error);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  void Draw(Scene& scene, int screenWidth, int screenHeight);

 private:
  // Maps a widget's own units to screen pixels, rotation and scale included.
  struct Frame {
    Vector2 origin;  // where the widget's (0, 0), its pivot, lands
    Vector2 unitX;
    Vector2 unitY;
    Vector2 Map(Vector2 local) const { return origin + unitX * local.x + unitY * local.y; }
  };
  // What fills a triangle: the sprite's shape and the rectangle it spans,
  // in the widget's units. Plain ones read the atlas instead.
  struct Brush {
    SpriteShape shape = SpriteShape::Plain;
    Vector2 centre;
    Vector2 halfSize;
  };
  struct Vertex {
    float position[2];
    float uv[2];
    std::uint8_t color[4];
    float local[2];  // from the sprite's centre
    float halfSize[2];
    float shape;
  };

  GlUiPass(GlProgram program, std::unique_ptr<FontAtlas> font);

  static Frame FrameOf(const RectTransform& rect);
  void AddObject(const GameObject& object);
  void AddImage(const Image& image, const Frame& frame, Rect area);
  void AddSlider(const Slider& slider, const Frame& frame, Rect area);
  void AddToggle(const Toggle& toggle, const Frame& frame, Rect area);
  void AddText(const Text& text, const Frame& frame, Rect area);
  void AddRadial(const Frame& frame, Rect area, float fill, Color color, const Brush& brush);
  void AddQuad(const Frame& frame, Rect area, Color color, const Brush& brush);
  // Points in the widget's units.
  void AddTriangle(const Frame& frame, const Vector2 (&points)[3], const Vector2 (&uvs)[3], Color color,
                   const Brush& brush);
  Color LookOf(const Image& image) const;
  Vector2 SolidUv() const;

  GlProgram program_;
  int screenSize_;
  int atlasSampler_;
  unsigned texture_ = 0;
  GlVertexArray vertexArray_;
  std::unique_ptr<FontAtlas> font_;  // never null
  static constexpr std::size_t kVertexRoom = 1 << 16;
  std::vector<Vertex> vertices_;
  std::vector<GameObject*> objects_;
  // What each image's button makes of its colour, sorted by image.
  struct ButtonOf {
    const Image* image;
    const Button* button;
  };
  // Kept with their room from frame to frame, so drawing allocates nothing.
  std::vector<ButtonOf> buttons_;
  std::vector<Canvas*> canvases_;
  std::u32string codepoints_;
  std::vector<TextLayout::Line> lines_;
  SpriteResolver sprites_;
};

}  // namespace platform
