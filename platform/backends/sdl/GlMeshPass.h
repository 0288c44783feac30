#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/GlMeshCache.h"
#include "platform/backends/sdl/GlMeshSavings.h"
#include "platform/backends/sdl/GlProgram.h"
#include "platform/core/Vector3.h"
#include "platform/render/Frustum.h"
#include "platform/render/Matrix4x4.h"

namespace platform {

class Camera;
class Scene;

// The scene's meshes under one sun: every enabled MeshRenderer or
// SkinnedMeshRenderer with a MeshFilter, lit from above with a sky and a
// ground tone, and flattened onto the ground as a translucent shadow. Flat
// things lying on the ground cast none, so the field does not shade itself.
// Every copy of one mesh is drawn in one instanced call, lit, and one more
// for the shadows, so a crowd costs two calls per mesh, not per unit.
class GlMeshPass {
 public:
  // Straight down and a little away from the usual camera, so shadows fall
  // behind the figures rather than over the lanes in front of them.
  static constexpr Vector3 kLightDirection{0.28f, -0.88f, 0.38f};
  static constexpr float kShadowPlaneY = 0.02f;

  static std::unique_ptr<GlMeshPass> Create(std::string* error, GlMeshSavings savings = {});

  ~GlMeshPass();
  GlMeshPass(const GlMeshPass&) = delete;
  GlMeshPass& operator=(const GlMeshPass&) = delete;

  // Gathers what to draw this frame and uploads it; the cameras then draw
  // the same instances. A copy that none of the cameras would show, body
  // or shadow, is left out.
  void Collect(Scene& scene, const std::vector<Camera*>& underInterface, const std::vector<Camera*>& overInterface);
  void Draw(const Camera& camera) const;
  // Mesh copies drawn, and the instanced calls that draw them lit.
  int itemCount() const { return static_cast<int>(gathered_.size()); }
  int batchCount() const { return static_cast<int>(batches_.size()); }

 private:
  // One drawn copy as the shaders read it (GlMeshShaders.h).
  struct Instance {
    float model[16];
    float normal[12];  // three columns, each padded to four floats
    float color[4];
    float look[4];  // hit flash, alpha, dither shift x and y
  };
  // Sorted by mesh, shadow casters first within one mesh.
  struct Key {
    const GlMeshCache::Buffers* buffers;
    bool noShadow;
    std::uint32_t index;
  };
  struct Batch {
    const GlMeshCache::Buffers* buffers;
    int first;
    int count;
    int casters;
  };
  struct LitUniforms {
    int viewProjection, lightDirection, lightColor, skyAmbient, groundAmbient;
  };
  struct ShadowUniforms {
    int shadowProjection, viewProjection, color;
  };

  GlMeshPass(GlProgram lit, GlProgram shadow, GlMeshSavings savings);
  // Whether a copy of `buffers` placed by `model` reaches any camera's view.
  bool InSomeView(const GlMeshCache::Buffers& buffers, const Matrix4x4& model, bool castsShadow) const;
  // Uploads the mesh of every renderer the scene holds, drawn or parked in
  // a pool, and makes room for all of them in the frame's lists: a unit
  // first handed out mid-wave then costs no upload and no list growth.
  // Walks the scene only when its object count changed since the last time.
  void Prepare(Scene& scene);
  void Upload();
  void DrawShadows(const Matrix4x4& viewProjection) const;

  GlMeshSavings savings_;
  GlProgram lit_;
  GlProgram shadow_;
  LitUniforms litUniforms_;
  ShadowUniforms shadowUniforms_;
  Matrix4x4 shadowProjection_;
  GlMeshCache cache_;
  // Kept from frame to frame with their room, so a frame allocates nothing.
  std::vector<Frustum> views_;
  std::vector<Instance> gathered_;
  std::vector<Key> keys_;
  std::vector<Instance> sorted_;
  std::vector<Batch> batches_;
  int preparedObjectCount_ = -1;
  unsigned instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace platform
