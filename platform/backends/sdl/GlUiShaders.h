#pragma once

#include <string>

// The interface's shaders, in the GLSL ES 3.00 subset without the version
// line (GlProgram adds it).
namespace platform::gl_shaders {

// Screen-pixel triangles. Each vertex also carries where it lies in its
// sprite's rectangle (from the centre, in the widget's units), the
// rectangle's half size and the sprite's shape number.
extern const char* const kUiVertex;

// Plain shapes and text read the atlas (the font's coverage in red, a
// solid block for plain shapes); sprites are signed distances worked out
// per pixel, so they are sharp and smooth-edged at any size. A sprite's
// coverage is its alpha and its inner marks shade the tint.
std::string UiFragmentSource();

}  // namespace platform::gl_shaders
