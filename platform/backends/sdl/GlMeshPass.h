#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/sdl/GlMeshCache.h"
#include "platform/backends/sdl/GlProgram.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

namespace platform {

class Camera;
class Scene;

// The scene's meshes under one sun: every enabled MeshRenderer or
// SkinnedMeshRenderer with a MeshFilter, lit from above with a sky and a
// ground tone, and flattened onto the ground as a translucent shadow. Flat
// things lying on the ground cast none, so the field does not shade itself.
class GlMeshPass {
 public:
  // Straight down and a little away from the usual camera, so shadows fall
  // behind the figures rather than over the lanes in front of them.
  static constexpr Vector3 kLightDirection{0.28f, -0.88f, 0.38f};
  static constexpr float kShadowPlaneY = 0.02f;

  static std::unique_ptr<GlMeshPass> Create(std::string* error);

  // Gathers what to draw this frame; the cameras then draw the same list.
  void Collect(Scene& scene);
  void Draw(const Camera& camera) const;
  int itemCount() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    const GlMeshCache::Buffers* buffers;
    Matrix4x4 model;
    Matrix4x4 normalMatrix;
    Color color;
    float lerp;
    float alpha;
    Vector2 checker;
    bool castsShadow;
  };
  struct LitUniforms {
    int model, normalMatrix, viewProjection, color, lerp, alpha, checker;
    int lightDirection, lightColor, skyAmbient, groundAmbient;
  };
  struct ShadowUniforms {
    int model, viewProjection, color;
  };

  GlMeshPass(GlProgram lit, GlProgram shadow);
  void DrawShadows(const Matrix4x4& viewProjection) const;

  GlProgram lit_;
  GlProgram shadow_;
  LitUniforms litUniforms_;
  ShadowUniforms shadowUniforms_;
  Matrix4x4 shadowProjection_;
  GlMeshCache cache_;
  std::vector<Item> items_;
};

}  // namespace platform
