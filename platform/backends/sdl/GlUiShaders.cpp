/*
 * Turns the interface's vertices into shaded pixels, with one drawing function picked per triangle
 * by its shape number. The vertex stage hands on the place in the sprite, the half size and the
 * shape; for sprites the fragment stage makes signed distances from these, negative inside the
 * outline, and Cover turns a distance into coverage across one screen pixel. Each shape returns
 * coverage and shade, and main multiplies the vertex alpha by the first and the vertex colour by
 * the second. A number without a branch in main keeps the atlas reading, which is how plain shapes
 * and text get drawn.
 */
#include "platform/backends/sdl/GlUiShaders.h"

#include "platform/ui/Sprites.h"

namespace platform::gl_shaders {

namespace {

// Distances are in the units of the shape's own frame: icons work in the
// largest square of their rectangle, -1..1 across; the rounded panel in the
// widget's units. `px` is that frame's size of one screen pixel.
constexpr const char* kSpriteFunctions = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
flat in float vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;

float Cover(float d, float px) { return clamp(0.5 - d / px, 0.0, 1.0); }
float Box(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float RoundBox(vec2 p, vec2 b, float r) { return Box(p, b - r) - r; }
float Disc(vec2 p, vec2 c, float r) { return length(p - c) - r; }
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a;
  vec2 ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}

// Each shape gives its coverage (x) and the shade of the tint (y).

// A button face over a darker lip along the bottom edge, which makes it
// read as pressable.
vec2 Rounded(vec2 p, vec2 extent, float px) {
  float radius = min(min(extent.x, extent.y) * 0.35, 40.0);
  float lip = min(extent.x, extent.y) * 0.14;
  float outer = RoundBox(p, extent, radius);
  float face = RoundBox(p - vec2(0.0, lip * 0.5), extent - vec2(0.0, lip * 0.5), radius);
  return vec2(Cover(outer, px), mix(0.72, 1.0, Cover(face, px)));
}

vec2 Circle(vec2 q, float px) { return vec2(Cover(length(q) - 1.0, px), 1.0); }

// A darker rim, a face lit from above and a slot stamped in the middle.
vec2 Coin(vec2 q, float px) {
  float edge = length(q) - 0.96;
  float face = length(q) - 0.74;
  float mark = RoundBox(q, vec2(0.15, 0.4), 0.1);
  float shade = mix(0.72, 1.02 + 0.12 * q.y, Cover(face, px));
  shade = mix(shade, 0.7, Cover(mark, px));
  return vec2(Cover(edge, px), shade);
}

vec2 Lock(vec2 q, float px) {
  vec2 hinge = vec2(0.0, 0.3);
  float arc = q.y >= hinge.y ? abs(length(q - hinge) - 0.4) - 0.12 : 1e3;
  float legs = min(Segment(q, vec2(-0.4, hinge.y), vec2(-0.4, -0.1), 0.12),
                   Segment(q, vec2(0.4, hinge.y), vec2(0.4, -0.1), 0.12));
  float body = RoundBox(q - vec2(0.0, -0.32), vec2(0.72, 0.5), 0.14);
  float keyhole = min(Disc(q, vec2(0.0, -0.24), 0.14), Segment(q, vec2(0.0, -0.24), vec2(0.0, -0.56), 0.07));
  float shade = mix(0.78, 1.0, Cover(body, px));
  shade = mix(shade, 0.42, Cover(keyhole, px));
  return vec2(Cover(min(min(arc, legs), body), px), shade);
}

vec2 Upgrade(vec2 q, float px) {
  float head = Triangle(q, vec2(-0.82, 0.02), vec2(0.82, 0.02), vec2(0.0, 0.86)) - 0.06;
  float shaft = RoundBox(q - vec2(0.0, -0.42), vec2(0.3, 0.48), 0.06);
  return vec2(Cover(min(head, shaft), px), 0.86 + 0.14 * q.y);
}

// One sword along +y, point up: its whole outline (x) and its hilt (y).
vec2 Sword(vec2 q) {
  float blade = min(Segment(q, vec2(0.0, -0.32), vec2(0.0, 0.84), 0.12),
                    Triangle(q, vec2(-0.12, 0.84), vec2(0.12, 0.84), vec2(0.0, 1.14)));
  float guard = Segment(q, vec2(-0.3, -0.36), vec2(0.3, -0.36), 0.08);
  float grip = Segment(q, vec2(0.0, -0.36), vec2(0.0, -0.76), 0.07);
  float pommel = Disc(q, vec2(0.0, -0.86), 0.12);
  float hilt = min(min(guard, grip), pommel);
  return vec2(min(blade, hilt), hilt);
}

// Two swords crossed; the second is drawn over the first with a dark edge
// between them.
vec2 Battle(vec2 q, float px) {
  const float k = 0.70710678;
  // Crossed halfway up the blades.
  const vec2 shift = vec2(0.0, 0.22);
  vec2 a = Sword(vec2(k * q.x + k * q.y, -k * q.x + k * q.y) + shift);
  vec2 b = Sword(vec2(k * q.x - k * q.y, k * q.x + k * q.y) + shift);
  float shade = mix(1.0, 0.6, Cover(a.y, px));
  shade = mix(shade, 0.35, Cover(b.x - 0.07, px) * Cover(a.x, px));
  shade = mix(shade, mix(1.0, 0.6, Cover(b.y, px)), Cover(b.x, px));
  return vec2(Cover(min(a.x, b.x), px), shade);
}

// A pin: a round head with a hole, tapering to its point; the right half
// in shadow.
vec2 Map(vec2 q, float px) {
  vec2 centre = vec2(0.0, 0.3);
  float head = Disc(q, centre, 0.55);
  float tip = Triangle(q, vec2(-0.49, 0.05), vec2(0.49, 0.05), vec2(0.0, -0.92));
  float pin = max(min(head, tip), -Disc(q, centre, 0.22));
  return vec2(Cover(pin, px), mix(1.0, 0.82, clamp(q.x / px + 0.5, 0.0, 1.0)));
}

vec2 Close(vec2 q, float px) {
  float strokes = min(Segment(q, vec2(-0.62, -0.62), vec2(0.62, 0.62), 0.17),
                    Segment(q, vec2(-0.62, 0.62), vec2(0.62, -0.62), 0.17));
  return vec2(Cover(strokes, px), 1.0);
}

// The index finger up from a palm with the other fingers curled over it,
// the thumb along its side and a cuff; a dark outline all round.
vec2 Hand(vec2 q, float px) {
  float finger = Segment(q, vec2(-0.1, 0.05), vec2(-0.1, 0.8), 0.17);
  float palm = RoundBox(q - vec2(0.08, -0.38), vec2(0.46, 0.4), 0.18);
  float curled = min(min(Disc(q, vec2(0.16, -0.02), 0.15), Disc(q, vec2(0.38, -0.06), 0.14)),
                     Disc(q, vec2(0.5, -0.2), 0.12));
  float thumb = Segment(q, vec2(-0.32, -0.45), vec2(-0.5, -0.12), 0.13);
  float cuff = RoundBox(q - vec2(0.08, -0.88), vec2(0.4, 0.1), 0.04);
  float hand = min(min(min(finger, palm), min(curled, thumb)), cuff);
  float outline = 0.07;
  float shade = mix(0.25, 1.0, Cover(hand + outline, px));
  shade = mix(shade, 0.8, Cover(cuff + outline, px));
  return vec2(Cover(hand, px), shade);
}

void main() {
  // Worked out before any branch: derivatives need every pixel of the quad.
  float atlas = texture(uAtlas, vUv).r;
  float scale = max(min(vHalf.x, vHalf.y), 1e-6);
  vec2 q = vLocal / scale;
  float px = max(max(length(dFdx(q)), length(dFdy(q))), 1e-6);
  int shape = int(vShape + 0.5);
  vec2 look = vec2(atlas, 1.0);
  if (shape == SHAPE_ROUNDED) look = Rounded(vLocal, vHalf, px * scale);
  else if (shape == SHAPE_CIRCLE) look = Circle(q, px);
  else if (shape == SHAPE_COIN) look = Coin(q, px);
  else if (shape == SHAPE_LOCK) look = Lock(q, px);
  else if (shape == SHAPE_UPGRADE) look = Upgrade(q, px);
  else if (shape == SHAPE_BATTLE) look = Battle(q, px);
  else if (shape == SHAPE_MAP) look = Map(q, px);
  else if (shape == SHAPE_CLOSE) look = Close(q, px);
  else if (shape == SHAPE_HAND) look = Hand(q, px);
  fragColor = vec4(vColor.rgb * look.y, vColor.a * look.x);
}
)";

// Builds one preprocessor line from an enum value: the name SHAPE_X with a shape whose value is 3
// gives "#define SHAPE_X 3". The name has to be spelled exactly as main compares it, since an
// undefined name there stops the shader from compiling. Renumbering the enum needs no change in
// the shader text.
std::string Define(const char* name, SpriteShape shape) {
  // Starting from a std::string makes every + an append, as two plain char pointers cannot be
  // added. The line break at the end matters because a directive runs to the end of its line:
  // without it the next define would become part of this one's value.
  return std::string("#define ") + name + " " + std::to_string(static_cast<int>(shape)) + "\n";
}

}  // namespace

// Pixel positions count from the bottom left corner with y upwards: on an 800 by 600 screen (0, 0)
// lands at (-1, -1), (400, 300) at (0, 0) and (800, 600) at (1, 1). uScreenSize is the divisor, so
// it must be set, and not to zero, before drawing. Vertex attributes have to be described under
// the same locations, 0 to 5. With w at 1, vLocal changes evenly over a triangle, so the pixel
// size taken from its derivatives is the same all over it. vShape is flat because a blend of two
// shape numbers could name a third.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aShape;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
flat out float vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The shape numbers come from SpriteShape, so the two cannot drift apart.
std::string UiFragmentSource() {
  // The defines come before the functions because main uses the names; Plain gets none and falls
  // through to the atlas. As an example, a 100 by 40 widget at one unit per pixel has vHalf (50,
  // 20), so scale is 20, q runs from -2.5 to 2.5 across and -1 to 1 up, and px is 0.05. Icons take
  // q and so stay within the middle 40 by 40 square. Rounded takes vLocal with a pixel size of 1,
  // giving a corner radius of 7 and a lip 2.8 units high. Cover is 0.5 on the outline and reaches
  // 1 half a pixel inside.
  return Define("SHAPE_ROUNDED", SpriteShape::Rounded) + Define("SHAPE_CIRCLE", SpriteShape::Circle) +
         Define("SHAPE_COIN", SpriteShape::Coin) + Define("SHAPE_LOCK", SpriteShape::Lock) +
         Define("SHAPE_UPGRADE", SpriteShape::Upgrade) + Define("SHAPE_BATTLE", SpriteShape::Battle) +
         Define("SHAPE_MAP", SpriteShape::Map) + Define("SHAPE_CLOSE", SpriteShape::Close) +
         Define("SHAPE_HAND", SpriteShape::Hand) + kSpriteFunctions;
}

}  // namespace platform::gl_shaders
