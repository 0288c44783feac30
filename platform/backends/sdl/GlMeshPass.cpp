/*
 * Gathers the scene's visible meshes into per-instance records once a frame, then draws them for
 * each camera with instanced calls. Collect resolves material, transform and shadow casting for
 * each renderer and culls it against every camera; Upload sorts the survivors by mesh into batches
 * and points each mesh's vertex arrays at its run of one shared instance buffer. Draw only reads
 * those batches, so Collect must run first. Batches hold pointers into the mesh cache, which stay
 * good until the next Collect frees dead meshes.
 */
#include "platform/backends/sdl/GlMeshPass.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlMeshShaders.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector4.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// The shader adds ambient to light times the angle term. A face pointing straight up gets about
// 0.46 + 0.78 × 0.88 = 1.15 of its red, while one pointing straight down gets the ground tone
// alone, 0.30.
constexpr Vector3 kLightColor{0.78f, 0.75f, 0.70f};
constexpr Vector3 kSkyAmbient{0.46f, 0.49f, 0.56f};
constexpr Vector3 kGroundAmbient{0.30f, 0.28f, 0.26f};
// Blended once, this leaves 68% of the ground's colour.
constexpr Color kShadowColor{0.0f, 0.0f, 0.0f, 0.32f};
// Things less tall than this over the shadow plane lie on the ground.
constexpr float kFlatHeight = 0.05f;
// A unit faded past this casts no shadow; its dithered body would not either.
constexpr float kShadowAlpha = 0.5f;

const std::int32_t kColorId = Material::PropertyToID("_Color");
const std::int32_t kLerpId = Material::PropertyToID("_LerpValue");
const std::int32_t kAlphaCheckerId = Material::PropertyToID("_AlphaChecker");
const std::int32_t kAlphaId = Material::PropertyToID("_Alpha");

// Walks up to the root on every call, with nothing cached. The parent goes on the left so that the
// local transform applies first.
Matrix4x4 LocalToWorld(const Transform& transform) {
  const Matrix4x4 local =
      Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
  return transform.parent() ? LocalToWorld(*transform.parent()) * local : local;
}

// Onto the plane y = h along the light: p' = p - L (p.y - h) / L.y.
Matrix4x4 ShadowProjection(Vector3 light, float h) {
  // The light must not be level, as everything divides by its y. With the pass's light, a point 1
  // above the plane lands 0.28 / 0.88 = 0.32 further along x and 0.43 along z. Row 1 drops the old
  // height and puts h in its place.
  Matrix4x4 result = Matrix4x4::identity();
  result(0, 1) = -light.x / light.y;
  result(0, 3) = light.x / light.y * h;
  result(1, 1) = 0.0f;
  result(1, 3) = h;
  result(2, 1) = -light.z / light.y;
  result(2, 3) = light.z / light.y * h;
  return result;
}

// The highest world y of the box round a mesh: each corner's y is linear in
// its coordinates, so the top takes, per axis, whichever end raises y more.
float WorldTop(const Matrix4x4& model, Vector3 low, Vector3 high) {
  // Starts from the translation's y. With a weight of -2 and a box from -1 to 3 on that axis, the
  // low end wins: max(2, -6) adds 2.
  float top = model(1, 3);
  for (int axis = 0; axis < 3; ++axis) {
    const float weight = model(1, axis);
    top += Mathf::Max(weight * low[axis], weight * high[axis]);
  }
  return top;
}

// The inverse transpose of the model's upper 3 × 3, which carries normals
// through scaling that is not the same on every axis: its columns are the
// cross products of the model's columns over the determinant. Zeros for a
// model squashed flat (a unit scaled to nothing is not seen anyway).
void WriteNormalMatrix(const Matrix4x4& model, float (&out)[12]) {
  const auto column = [&model](int c) { return Vector3{model(0, c), model(1, c), model(2, c)}; };
  const Vector3 a = column(0);
  const Vector3 b = column(1);
  const Vector3 c = column(2);
  const float det = Vector3::Dot(a, Vector3::Cross(b, c));
  // Dividing by the signed determinant also keeps normals pointing outwards when the model
  // mirrors. A scale of 2 along x alone gives 0.5 in the first column; the shader normalizes
  // afterwards, so only the direction counts.
  const float k = Mathf::Abs(det) < 1e-20f ? 0.0f : 1.0f / det;
  const Vector3 columns[3] = {Vector3::Cross(b, c) * k, Vector3::Cross(c, a) * k, Vector3::Cross(a, b) * k};
  for (int i = 0; i < 3; ++i) {
    out[i * 4 + 0] = columns[i].x;
    out[i * 4 + 1] = columns[i].y;
    out[i * 4 + 2] = columns[i].z;
    out[i * 4 + 3] = 0.0f;
  }
}

// Properties a material never set take the look of an untouched unit.
struct Look {
  Color color = Color::white();
  float lerp = 0.0f;
  float alpha = 1.0f;
  Vector2 checker;
};

// Only the first material counts. Colour and alpha are read only where the material has them, so
// the defaults of white and one stand otherwise.
Look LookOf(const Renderer& renderer) {
  Look look;
  if (renderer.materials.empty()) return look;
  const Material& material = renderer.materials.front();
  if (material.HasProperty(kColorId)) look.color = material.GetColor(kColorId);
  look.lerp = material.GetFloat(kLerpId);
  if (material.HasProperty(kAlphaId)) look.alpha = material.GetFloat(kAlphaId);
  const Vector4 checker = material.GetVector(kAlphaCheckerId);
  const float single = material.GetFloat(kAlphaCheckerId);
  // The shift may be set as a vector or as one float. A vector that is not zero wins; otherwise
  // the float serves both axes, so 2 gives (2, 2).
  look.checker = checker == Vector4::zero() ? Vector2{single, single} : Vector2{checker.x, checker.y};
  return look;
}

// GL_FALSE means no transposing, so the matrix data must be column by column.
void SetMatrix(int location, const Matrix4x4& matrix) { glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data()); }

// The first instance attribute; the mesh's own vertices take 0 to 2.
constexpr GLuint kInstanceAttribute = 3;

}  // namespace

std::unique_ptr<GlMeshPass> GlMeshPass::Create(std::string* error, GlMeshSavings savings) {
  std::optional<GlProgram> lit = GlProgram::Build("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error);
  if (!lit) return nullptr;
  std::optional<GlProgram> shadow =
      GlProgram::Build("shadow", gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, error);
  if (!shadow) return nullptr;
  // The constructor is private, which std::make_unique cannot reach.
  return std::unique_ptr<GlMeshPass>(new GlMeshPass(std::move(*lit), std::move(*shadow), savings));
}

// The uniforms are looked up in the members, not in the parameters, which are moved from by then.
// This relies on the header declaring both programs before their uniform structs.
GlMeshPass::GlMeshPass(GlProgram lit, GlProgram shadow, GlMeshSavings savings)
    : savings_(savings),
      lit_(std::move(lit)),
      shadow_(std::move(shadow)),
      litUniforms_{lit_.Uniform("uViewProjection"), lit_.Uniform("uLightDirection"), lit_.Uniform("uLightColor"),
                   lit_.Uniform("uSkyAmbient"), lit_.Uniform("uGroundAmbient")},
      shadowUniforms_{shadow_.Uniform("uShadowProjection"), shadow_.Uniform("uViewProjection"),
                      shadow_.Uniform("uColor")},
      shadowProjection_(ShadowProjection(kLightDirection.normalized(), kShadowPlaneY)),
      cache_(savings.weld) {
  glGenBuffers(1, &instanceBuffer_);
}

GlMeshPass::~GlMeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void GlMeshPass::Collect(Scene& scene, const std::vector<Camera*>& underInterface,
                         const std::vector<Camera*>& overInterface) {
  // Frees dead meshes before any new pointer to a cache entry is taken for this frame's keys.
  cache_.Collect();
  Prepare(scene);
  gathered_.clear();
  keys_.clear();
  views_.clear();
  // With no cameras at all, views_ stays empty and off-screen culling drops every copy.
  for (const std::vector<Camera*>* cameras : {&underInterface, &overInterface}) {
    for (const Camera* camera : *cameras) views_.emplace_back(camera->projectionMatrix() * camera->viewMatrix());
  }
  scene.ForEachBehaviour([this](Behaviour& behaviour) {
    auto* renderer = dynamic_cast<Renderer*>(&behaviour);
    if (!renderer || renderer->IsDestroyRequested() || !renderer->isActiveAndEnabled()) return;
    const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    const GlMeshCache::Buffers& buffers = cache_.Get(filter->sharedMesh);
    // The cache returns a count of 0 for a mesh it refused to upload.
    if (buffers.indexCount == 0) return;
    const Look look = LookOf(*renderer);
    const Matrix4x4 model = LocalToWorld(renderer->transform());
    // The limit is 0.02 + 0.05 = 0.07 in world height, so a tile whose top is at 0.06 casts
    // nothing.
    const bool tall = WorldTop(model, buffers.boundsMin, buffers.boundsMax) > kShadowPlaneY + kFlatHeight;
    // Both alphas count together: a material alpha of 0.8 with a colour alpha of 0.6 makes 0.48,
    // just under the limit.
    const bool castsShadow = renderer->castShadows && tall && look.alpha * look.color.a >= kShadowAlpha;
    if (savings_.cullOffScreen && !InSomeView(buffers, model, castsShadow)) return;
    Instance instance;
    std::memcpy(instance.model, model.data(), sizeof(instance.model));
    WriteNormalMatrix(model, instance.normal);
    instance.color[0] = look.color.r;
    instance.color[1] = look.color.g;
    instance.color[2] = look.color.b;
    instance.color[3] = look.color.a;
    instance.look[0] = look.lerp;
    instance.look[1] = look.alpha;
    instance.look[2] = look.checker.x;
    instance.look[3] = look.checker.y;
    // The index is the slot that the push_back below fills, so the key has to be made first.
    // Sorting these small keys spares moving 144-byte instances about.
    keys_.push_back({&buffers, !castsShadow, static_cast<std::uint32_t>(gathered_.size())});
    gathered_.push_back(instance);
  });
  Upload();
}

void GlMeshPass::Prepare(Scene& scene) {
  // The count starts at -1, so the first call always walks the scene. If meshes are swapped while
  // the count stays the same, Collect's own Get still uploads them when they are first drawn.
  if (scene.ObjectCount() == preparedObjectCount_) return;
  preparedObjectCount_ = scene.ObjectCount();
  std::size_t renderers = 0;
  scene.ForEachObject([&](const GameObject& object) {
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh || !object.GetComponent<Renderer>()) return;
    cache_.Get(filter->sharedMesh);
    ++renderers;
  });
  gathered_.reserve(renderers);
  keys_.reserve(renderers);
  sorted_.reserve(renderers);
  // One batch per renderer is the worst case, with no mesh shared.
  batches_.reserve(renderers);
}

bool GlMeshPass::InSomeView(const GlMeshCache::Buffers& buffers, const Matrix4x4& model, bool castsShadow) const {
  // Tests a sphere round the box instead of its eight corners. The radius is half the diagonal
  // times the longest model column: a 1 × 2 × 2 box has a diagonal of 3, so 1.5, and a scale of 2
  // on any axis makes it 3.
  const Vector3 centre = model.MultiplyPoint3x4((buffers.boundsMin + buffers.boundsMax) * 0.5f);
  float scale = 0.0f;
  for (int column = 0; column < 3; ++column) {
    scale = Mathf::Max(scale, Vector3{model(0, column), model(1, column), model(2, column)}.magnitude());
  }
  const float radius = (buffers.boundsMax - buffers.boundsMin).magnitude() * 0.5f * scale;
  // The shadow of the sphere round the copy is an ellipse on the ground,
  // stretched along the light by at most 1 / |light.y|.
  const Vector3 shadowCentre = shadowProjection_.MultiplyPoint3x4(centre);
  // The normalized light has a y of about -0.88, so the shadow's radius is some 1.13 times the
  // body's.
  const float shadowRadius = radius / Mathf::Abs(kLightDirection.normalized().y);
  for (const Frustum& view : views_) {
    // A body outside the view may still throw its shadow into it, so a caster is kept if either
    // shows.
    if (view.MayShow(centre, radius) || (castsShadow && view.MayShow(shadowCentre, shadowRadius))) return true;
  }
  return false;
}

void GlMeshPass::Upload() {
  batches_.clear();
  sorted_.clear();
  // The batches are already cleared, so Draw returns at once on an empty frame.
  if (keys_.empty()) return;
  // std::less orders unrelated pointers reliably where a plain < need not. The index breaks ties,
  // since std::sort is not stable, and so keeps copies of a mesh in scene order from frame to
  // frame.
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
    if (a.buffers != b.buffers) return std::less<>{}(a.buffers, b.buffers);
    if (a.noShadow != b.noShadow) return b.noShadow;
    return a.index < b.index;
  });
  // Sorted keys of mesh A with two casters and one without, then mesh B with one that casts none,
  // become {A, first 0, count 3, casters 2} and {B, first 3, count 1, casters 0}. With casters at
  // the front, the shadow pass can draw just the first ones of a batch.
  for (const Key& key : keys_) {
    if (batches_.empty() || batches_.back().buffers != key.buffers) {
      batches_.push_back({key.buffers, static_cast<int>(sorted_.size()), 0, 0});
    }
    Batch& batch = batches_.back();
    ++batch.count;
    if (!key.noShadow) ++batch.casters;
    sorted_.push_back(gathered_[key.index]);
  }

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t bytes = sorted_.size() * sizeof(Instance);
  // Grows at least twofold so that a slowly growing crowd seldom reallocates: 100 instances take
  // 14400 bytes, and the 101st raises the room to 28800. Smaller frames reuse the storage.
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());

  // Each mesh's vertex array reads its own run of the instance buffer.
  const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(index, 1);
  };
  for (const Batch& batch : batches_) {
    // The draw calls take no first instance, so the start of the run goes into the attribute
    // offsets: a batch starting at instance 3 begins at byte 432. Runs move as the crowd changes,
    // so the pointers are set again in every Upload.
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(Instance);
    const auto model = [&] {
      // A mat4 attribute fills four locations in a row, one column each, here 3 to 6.
      for (GLuint column = 0; column < 4; ++column) {
        attribute(kInstanceAttribute + column, 4, base + offsetof(Instance, model) + column * 4 * sizeof(float));
      }
    };
    glBindVertexArray(batch.buffers->shadow.vertexArray);
    model();
    glBindVertexArray(batch.buffers->lit.vertexArray);
    model();
    // Reads three floats but steps by four, past the padding that WriteNormalMatrix leaves in each
    // column.
    for (GLuint column = 0; column < 3; ++column) {
      attribute(kInstanceAttribute + 4 + column, 3, base + offsetof(Instance, normal) + column * 4 * sizeof(float));
    }
    attribute(kInstanceAttribute + 7, 4, base + offsetof(Instance, color));
    attribute(kInstanceAttribute + 8, 4, base + offsetof(Instance, look));
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlMeshPass::Draw(const Camera& camera) const {
  if (batches_.empty()) return;
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Fading units are thinned by the shader's dither, so they write depth like solid ones and need
  // no blending.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // Clockwise triangles are the front ones, the reverse of GL's default. DrawShadows relies on
  // this and on the culled side set here.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  lit_.Use();
  SetMatrix(litUniforms_.viewProjection, viewProjection);
  const Vector3 light = kLightDirection.normalized();
  glUniform3f(litUniforms_.lightDirection, light.x, light.y, light.z);
  glUniform3f(litUniforms_.lightColor, kLightColor.x, kLightColor.y, kLightColor.z);
  glUniform3f(litUniforms_.skyAmbient, kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
  glUniform3f(litUniforms_.groundAmbient, kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
  for (const Batch& batch : batches_) {
    glBindVertexArray(batch.buffers->lit.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, batch.buffers->indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
  }
  // Shadows come after every body, so the depth test hides them behind the figures.
  if (QualitySettings::current().shadows) DrawShadows(viewProjection);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

void GlMeshPass::DrawShadows(const Matrix4x4& viewProjection) const {
  glEnable(GL_STENCIL_TEST);
  // A pixel passes only while its stencil is 0, and passing raises it to 1, so overlapping shadows
  // darken it once: 68% of the ground stays, not 46%. The stencil must therefore be zero before a
  // camera's shadows are drawn.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the flattened triangles slightly towards the camera in depth, so they do not flicker
  // against ground at almost the same height.
  glPolygonOffset(-1.0f, -1.0f);
  // Flattened along the light, a face turned towards the sun keeps its
  // winding as the camera above sees it and a face turned away has it
  // reversed. A closed figure's sunward faces alone cover its whole shadow,
  // so the rest are dropped at set-up instead of binned and filled. The
  // builders make only closed shapes, and the flat ones face the sun.
  if (savings_.cullShadowBacks) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }

  shadow_.Use();
  SetMatrix(shadowUniforms_.viewProjection, viewProjection);
  SetMatrix(shadowUniforms_.shadowProjection, shadowProjection_);
  glUniform4f(shadowUniforms_.color, kShadowColor.r, kShadowColor.g, kShadowColor.b, kShadowColor.a);
  for (const Batch& batch : batches_) {
    if (batch.casters == 0) continue;
    glBindVertexArray(batch.buffers->shadow.vertexArray);
    // Casters lead each run, so this count leaves out exactly the copies without a shadow.
    glDrawElementsInstanced(GL_TRIANGLES, batch.buffers->indexCount, GL_UNSIGNED_INT, nullptr, batch.casters);
  }

  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace platform
