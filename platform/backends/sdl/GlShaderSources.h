#pragma once

// The renderer's shaders, in the GLSL ES 3.00 subset without the version
// line (GlProgram adds it).
namespace platform::gl_shaders {

// Lit meshes. Colour is the material's "_Color" times the vertex colour;
// "_LerpValue" blends towards white (the hit flash); "_Alpha" below one
// thins the surface out through an ordered dither, and "_AlphaChecker"
// shifts that pattern by whole cells, which reads as a glitch. Dithering
// keeps fading units in the opaque pass: no sorting, no depth troubles.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = mat3(uNormalMatrix) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform float uLerp;
uniform float uAlpha;
uniform vec2 uChecker;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                   3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
const float kCellPixels = 3.0;
void main() {
  vec4 base = uColor * vColor;
  float alpha = base.a * uAlpha;
  if (alpha < 0.999) {
    vec2 cell = mod(floor(gl_FragCoord.xy / kCellPixels) + uChecker, 4.0);
    float threshold = (kBayer[int(cell.x) + int(cell.y) * 4] + 0.5) / 16.0;
    if (alpha < threshold) discard;
  }
  vec3 normal = normalize(vNormal);
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
  fragColor = vec4(mix(lit, vec3(1.0), clamp(uLerp, 0.0, 1.0)), 1.0);
}
)";

// Planar shadows: the mesh flattened onto the ground along the light, in
// one translucent colour. The stencil lets each pixel darken once.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

inline constexpr const char* kShadowFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Camera-facing particle quads, round and soft at the edge.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
  if (edge <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

}  // namespace platform::gl_shaders
