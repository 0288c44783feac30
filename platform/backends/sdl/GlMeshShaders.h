#pragma once

// The mesh pass's shaders, in the GLSL ES 3.00 subset without the version
// line (GlProgram adds it). Both draw instanced: every copy of a mesh in a
// frame is one instance, its model matrix and look read as per-instance
// attributes (locations 3 to 11, GlMeshPass sets them up).
namespace platform::gl_shaders {

// Lit meshes. Colour is the material's "_Color" times the vertex colour;
// "_LerpValue" blends towards white (the hit flash); "_Alpha" below one
// thins the surface out through an ordered dither, and "_AlphaChecker"
// shifts that pattern by whole cells, which reads as a glitch. Dithering
// keeps fading units in the opaque pass: no sorting, no depth troubles.
//
// Every face is flat, one normal and one colour at all its corners, and the
// light is a sun, so a face has one lit colour: it is worked out per vertex
// and handed on flat. The rasterizer then interpolates nothing, which on a
// software GL is much of what a small triangle costs.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iLook;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
flat out vec4 vColor;
flat out vec2 vShift;
void main() {
  vec4 base = iColor * aColor;
  vec3 normal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
  vColor = vec4(mix(lit, vec3(1.0), clamp(iLook.x, 0.0, 1.0)), base.a * iLook.y);
  vShift = iLook.zw;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// vColor: the lit colour and the alpha; vShift: the dither's shift in x and y.
inline constexpr const char* kMeshFragment = R"(
flat in vec4 vColor;
flat in vec2 vShift;
out vec4 fragColor;
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                   3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
const float kCellPixels = 3.0;
void main() {
  if (vColor.a < 0.999) {
    vec2 cell = mod(floor(gl_FragCoord.xy / kCellPixels) + vShift, 4.0);
    float threshold = (kBayer[int(cell.x) + int(cell.y) * 4] + 0.5) / 16.0;
    if (vColor.a < threshold) discard;
  }
  fragColor = vec4(vColor.rgb, 1.0);
}
)";

// Planar shadows: the mesh flattened onto the ground along the light, in
// one translucent colour. The stencil lets each pixel darken once.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uShadowProjection;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uShadowProjection * (iModel * vec4(aPosition, 1.0))); }
)";

inline constexpr const char* kShadowFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace platform::gl_shaders
