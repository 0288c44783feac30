/*
 * Turns the scene's interface objects into one list of coloured, textured triangles each frame and
 * draws it with a single call. Draw gathers the objects in canvas order, notes which button
 * colours which image, and passes each object to AddObject, which hands its enabled components to
 * the matching Add method. Those work in the rectangle's local units, and AddTriangle maps their
 * points to the screen through a Frame and appends the vertices. Depth testing is off, so the
 * order of appending is the order of painting. Glyphs and plain shapes share the font atlas, which
 * is why no texture change splits the call.
 */
#include "platform/backends/sdl/GlUiPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlUiShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/InsertionSort.h"
#include "platform/core/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

constexpr Color kDisabledToggleTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr Color kTrackColor{0.12f, 0.13f, 0.16f, 0.85f};
constexpr Color kFillColor{0.35f, 0.72f, 0.98f, 1.0f};
constexpr Color kHandleColor{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kCheckColor{0.25f, 0.70f, 0.32f, 1.0f};
// Slices per radial fill whatever its share, so a small fill gets finer slices than a full one.
constexpr int kRadialSteps = 64;

// Clamps first, since converting an out-of-range float to a byte is undefined; adding a half
// rounds to nearest, so 0.5 gives 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Gives nullptr both for a missing component and for one that is switched off, so callers need a
// single test.
template <typename T>
const T* Enabled(const GameObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

}  // namespace

std::unique_ptr<GlUiPass> GlUiPass::Create(const std::filesystem::path& fontPath, std::string* error) {
  const std::string fragment = gl_shaders::UiFragmentSource();
  std::optional<GlProgram> program = GlProgram::Build("ui", gl_shaders::kUiVertex, fragment.c_str(), error);
  if (!program) return nullptr;
  // Without its font the interface would show no word at all: the game
  // does not start, and says which file it missed.
  std::unique_ptr<FontAtlas> font = FontAtlas::Load(fontPath, error);
  if (!font) return nullptr;
  return std::unique_ptr<GlUiPass>(new GlUiPass(std::move(*program), std::move(font)));
}

// The uniforms are looked up through the member, because the parameter has been moved from by
// then. Members initialise in declaration order, so program_ has to be declared before them.
GlUiPass::GlUiPass(GlProgram program, std::unique_ptr<FontAtlas> font)
    : program_(std::move(program)),
      screenSize_(program_.Uniform("uScreenSize")),
      atlasSampler_(program_.Uniform("uAtlas")),
      font_(std::move(font)) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               font_->pixels().data());
  // Only one mip level is uploaded, and the default minifying filter expects a full chain, so this
  // has to be set for the texture to be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Locations, component counts and types have to agree with both Vertex and the inputs of
  // kUiVertex; colour travels as four bytes that the shader reads as 0..1.
  vertexArray_.Attribute(0, 2, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, position));
  vertexArray_.Attribute(1, 2, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, uv));
  vertexArray_.Attribute(2, 4, GlVertexArray::Component::NormalizedByte, sizeof(Vertex), offsetof(Vertex, color));
  vertexArray_.Attribute(3, 2, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, local));
  vertexArray_.Attribute(4, 2, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, halfSize));
  vertexArray_.Attribute(5, 1, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, shape));
  GlVertexArray::Unbind();
  // Room for a busy screen's quads (a level-end page with its coins in
  // flight is under a tenth of it), so a new largest frame in play does not
  // grow the list.
  vertices_.reserve(kVertexRoom);
}

GlUiPass::~GlUiPass() {
  // Needs the GL context to be current still.
  glDeleteTextures(1, &texture_);
}

void GlUiPass::Draw(Scene& scene, int screenWidth, int screenHeight) {
  vertices_.clear();
  buttons_.clear();
  CanvasOrder::Objects(scene, objects_, canvases_);
  for (const GameObject* object : objects_) {
    const Button* button = object->GetComponent<Button>();
    // All buttons are gathered before any geometry is made, because a button may name an image on
    // an object that comes earlier in the paint order.
    if (button && button->targetGraphic) buttons_.push_back({button->targetGraphic, button});
  }
  // The last button naming an image wins, as it did when each replaced the one before.
  InsertionSort(buttons_.begin(), buttons_.end(),
                [](const ButtonOf& a, const ButtonOf& b) { return std::less<>{}(a.image, b.image); });
  for (const GameObject* object : objects_) AddObject(*object);
  // With nothing to show, the GL state is left untouched.
  if (vertices_.empty()) return;

  glViewport(Screen::left(), Screen::bottom(), screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Keeps the frame's alpha opaque, so a screenshot shows what the window does.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(screenSize_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glUniform1i(atlasSampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  vertexArray_.Bind();
  // Replacing the whole store, rather than writing into the old one, lets the driver keep the last
  // frame's vertices while they are still being drawn.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Only blending is put back; depth, cull, stencil and scissor tests stay off for whatever draws
  // next.
  glDisable(GL_BLEND);
}

// Finds the screen vectors that one local unit along x and along y covers, taken from the edges of
// the placed rectangle, so rotation and scale come along. A local x from -50 to 50 shown at 200 to
// 400 gives unitX (2, 0) and an origin x of 300.
GlUiPass::Frame GlUiPass::FrameOf(const RectTransform& rect) {
  const std::array<Vector3, 4> corners = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Rect local = rect.rect();
  const Canvas* canvas = rect.canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const Vector2 bottomLeft = static_cast<Vector2>(corners[0]);
  Frame frame;
  // A rectangle without width or height has no edge to measure, so the canvas scale stands in and
  // the division by zero is avoided.
  frame.unitX = local.width != 0.0f ? (static_cast<Vector2>(corners[3]) - bottomLeft) / local.width : Vector2{scale, 0};
  frame.unitY = local.height != 0.0f ? (static_cast<Vector2>(corners[1]) - bottomLeft) / local.height
                                     : Vector2{0, scale};
  // The screen position of local (0, 0), stepped back from the bottom-left corner, which itself
  // sits at (local.x, local.y).
  frame.origin = bottomLeft - frame.unitX * local.x - frame.unitY * local.y;
  return frame;
}

// Components of one object are painted in this order, so its text lands on top of its own image.
void GlUiPass::AddObject(const GameObject& object) {
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  const Frame frame = FrameOf(*rect);
  const Rect area = rect->rect();
  if (const Image* image = Enabled<Image>(object)) AddImage(*image, frame, area);
  if (const Slider* slider = Enabled<Slider>(object)) AddSlider(*slider, frame, area);
  if (const Toggle* toggle = Enabled<Toggle>(object)) AddToggle(*toggle, frame, area);
  if (const Text* text = Enabled<Text>(object)) AddText(*text, frame, area);
}

// The search stops just past the entries for this image, so the one before is the last of them:
// with entries A, A, B, looking up A stops at index 2 and uses index 1. This needs buttons_ sorted
// by the same comparison, with equal entries left in gathering order.
Color GlUiPass::LookOf(const Image& image) const {
  const auto found = std::upper_bound(buttons_.begin(), buttons_.end(), &image,
                                      [](const Image* wanted, const ButtonOf& entry) { return std::less<>{}(wanted, entry.image); });
  // Stopping at the first entry means that no entry is at or before this image, and there is
  // nothing to step back to.
  if (found == buttons_.begin() || (found - 1)->image != &image) return image.color;
  return (found - 1)->button->Look(image.color);
}

Vector2 GlUiPass::SolidUv() const { return {font_->solidU(), font_->solidV()}; }

void GlUiPass::AddImage(const Image& image, const Frame& frame, Rect area) {
  const Color color = LookOf(image);
  // A filled share cuts the sprite rather than squeezing it.
  const Brush brush{sprites_.Resolve(image.sprite), area.center(), area.size() * 0.5f};
  if (image.type != ImageType::Filled) {
    AddQuad(frame, area, color, brush);
    return;
  }
  const float fill = image.fillAmount();
  switch (image.fillMethod) {
    // The share grows from the left, or from the bottom for Vertical: 200 units at 0.25 give a
    // quad 50 wide, while the brush still describes all 200.
    case FillMethod::Horizontal: AddQuad(frame, {area.x, area.y, area.width * fill, area.height}, color, brush); break;
    case FillMethod::Vertical: AddQuad(frame, {area.x, area.y, area.width, area.height * fill}, color, brush); break;
    case FillMethod::Radial360: AddRadial(frame, area, fill, color, brush); break;
  }
}

void GlUiPass::AddSlider(const Slider& slider, const Frame& frame, Rect area) {
  const float value = slider.normalizedValue();
  // The track takes the middle 40% of the height: 20 units high gives a bar from 6 to 14.
  const Rect track{area.x, area.y + area.height * 0.3f, area.width, area.height * 0.4f};
  AddQuad(frame, track, kTrackColor, {});
  AddQuad(frame, {track.x, track.y, track.width * value, track.height}, kFillColor, {});
  const float handle = area.height * 0.6f;
  // Centred on the value, so at either end half of the handle reaches past the area.
  AddQuad(frame, {area.x + area.width * value - handle * 0.5f, area.y, handle, area.height}, kHandleColor, {});
}

void GlUiPass::AddToggle(const Toggle& toggle, const Frame& frame, Rect area) {
  // The box is a square of the shorter side, at the left edge and centred in height.
  const float side = std::min(area.width, area.height);
  const Rect box{area.x, area.center().y - side * 0.5f, side, side};
  AddQuad(frame, box, toggle.interactable() ? kHandleColor : kHandleColor * kDisabledToggleTint, {});
  if (!toggle.isOn()) return;
  // The mark leaves 22% free on each side: a box of 40 gets an inset of 8.8 and a mark of 22.4.
  const float inset = side * 0.22f;
  AddQuad(frame, {box.x + inset, box.y + inset, side - 2.0f * inset, side - 2.0f * inset}, kCheckColor, {});
}

void GlUiPass::AddText(const Text& text, const Frame& frame, Rect area) {
  if (text.text().empty() || text.fontSize <= 0) return;
  const FontAtlas& font = *font_;
  TextLayout::Decode(text.text(), codepoints_);
  const std::u32string& codepoints = codepoints_;
  const float size = text.drawnSize();
  // Lines are measured in baked pixels, so the width is converted first: 240 units at size 24 is a
  // scale of 0.5 and allows 480 baked pixels.
  TextLayout::Break(font, codepoints, area.width / (size / FontAtlas::kBakePixels), lines_);
  const TextLayout::Placement place = TextLayout::Place(font, lines_.size(), size, text.alignment, area);
  const float k = place.scale;  // local units per baked pixel

  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const TextLayout::Line& line = lines_[l];
    float pen = TextLayout::LineLeft(text.alignment, area, line.width * k);
    // Local y points up, so each further line is subtracted.
    const float baseline = place.firstBaseline - place.lineHeight * static_cast<float>(l);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph* glyph = font.Find(codepoints[i]);
      // A character without a glyph takes no room: neither the advance nor the kerning below is
      // applied.
      if (!glyph) continue;
      // Glyph boxes have y down and local space has y up, hence the subtraction: y0 = -30 and y1 =
      // 2 at k = 0.5 on a baseline of 100 span 99 to 115. The corners run bottom-left, top-left,
      // top-right, bottom-right, and uvs must keep the same order.
      const Vector2 corners[4] = {{pen + glyph->x0 * k, baseline - glyph->y1 * k},
                                  {pen + glyph->x0 * k, baseline - glyph->y0 * k},
                                  {pen + glyph->x1 * k, baseline - glyph->y0 * k},
                                  {pen + glyph->x1 * k, baseline - glyph->y1 * k}};
      const Vector2 uvs[4] = {{glyph->u0, glyph->v1}, {glyph->u0, glyph->v0}, {glyph->u1, glyph->v0},
                              {glyph->u1, glyph->v1}};
      AddTriangle(frame, {corners[0], corners[1], corners[2]}, {uvs[0], uvs[1], uvs[2]}, text.color, {});
      AddTriangle(frame, {corners[0], corners[2], corners[3]}, {uvs[0], uvs[2], uvs[3]}, text.color, {});
      pen += glyph->advance * k;
      // Pairs are kerned only within a line, never across a break.
      if (i + 1 < line.end) pen += font.Kerning(codepoints[i], codepoints[i + 1]) * k;
    }
  }
}

// Builds a fan of triangles from the centre to the rectangle's outline, covering the filled share
// clockwise.
void GlUiPass::AddRadial(const Frame& frame, Rect area, float fill, Color color, const Brush& brush) {
  if (fill <= 0.0f) return;
  const float end = fill * 2.0f * Mathf::PI;
  const Vector2 centre = area.center();
  const Vector2 half = area.size() * 0.5f;
  // Angles clockwise from the top; the corners are added so the edge never
  // cuts across one.
  // On the stack: radial fills (timers, cooldowns) are drawn every frame.
  std::array<float, kRadialSteps + 1 + 4> angles{};
  std::size_t count = 0;
  // Both ends are included, which makes kRadialSteps + 1 angles; with up to four corners added,
  // they just fit the array.
  for (int i = 0; i <= kRadialSteps; ++i) angles[count++] = end * static_cast<float>(i) / kRadialSteps;
  // The arguments are x then y because angles start at the top: a square gives 45 degrees, a half
  // size of 20 by 10 about 63.
  const float corner = std::atan2(half.x, half.y);
  for (const float angle : {corner, Mathf::PI - corner, Mathf::PI + corner, 2.0f * Mathf::PI - corner}) {
    if (angle < end) angles[count++] = angle;
  }
  // Only the entries in use are sorted; the unused zeros behind them would otherwise move to the
  // front.
  std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count));
  const auto edge = [&](float angle) {
    const Vector2 direction{std::sin(angle), std::cos(angle)};
    // The nearer of the two sides along this direction is where the ray leaves the rectangle. A
    // direction almost parallel to a side never meets it, so that distance counts as infinite
    // instead of dividing by nearly zero.
    const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : Mathf::Infinity,
                                 std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : Mathf::Infinity);
    return centre + direction * reach;
  };
  const Vector2 solid = SolidUv();
  for (std::size_t i = 0; i + 1 < count; ++i) {
    AddTriangle(frame, {centre, edge(angles[i]), edge(angles[i + 1])}, {solid, solid, solid}, color, brush);
  }
}

void GlUiPass::AddQuad(const Frame& frame, Rect area, Color color, const Brush& brush) {
  // Drops empty shares too, such as a slider's fill at value 0.
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  const Vector2 solid = SolidUv();
  const Vector2 a{area.xMin(), area.yMin()};
  const Vector2 b{area.xMin(), area.yMax()};
  const Vector2 c{area.xMax(), area.yMax()};
  const Vector2 d{area.xMax(), area.yMin()};
  AddTriangle(frame, {a, b, c}, {solid, solid, solid}, color, brush);
  AddTriangle(frame, {a, c, d}, {solid, solid, solid}, color, brush);
}

void GlUiPass::AddTriangle(const Frame& frame, const Vector2 (&points)[3], const Vector2 (&uvs)[3], Color color,
                           const Brush& brush) {
  const std::uint8_t rgba[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  // Tested after rounding, so any alpha under about 0.002 adds no vertices.
  if (rgba[3] == 0) return;
  const bool sprite = brush.shape != SpriteShape::Plain;
  for (int i = 0; i < 3; ++i) {
    const Vector2 screen = frame.Map(points[i]);
    // Measured from the centre of the whole brush before mapping to the screen, so a partly filled
    // or rotated sprite keeps its shape.
    const Vector2 local = sprite ? points[i] - brush.centre : Vector2{};
    vertices_.push_back({{screen.x, screen.y},
                         {uvs[i].x, uvs[i].y},
                         {rgba[0], rgba[1], rgba[2], rgba[3]},
                         {local.x, local.y},
                         {brush.halfSize.x, brush.halfSize.y},
                         static_cast<float>(brush.shape)});
  }
}

}  // namespace platform
