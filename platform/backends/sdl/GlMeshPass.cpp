#include "platform/backends/sdl/GlMeshPass.h"

#include <array>

#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector4.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

constexpr Vector3 kLightColor{0.78f, 0.75f, 0.70f};
constexpr Vector3 kSkyAmbient{0.46f, 0.49f, 0.56f};
constexpr Vector3 kGroundAmbient{0.30f, 0.28f, 0.26f};
constexpr Color kShadowColor{0.0f, 0.0f, 0.0f, 0.32f};
// Things less tall than this over the shadow plane lie on the ground.
constexpr float kFlatHeight = 0.05f;
// A unit faded past this casts no shadow; its dithered body would not either.
constexpr float kShadowAlpha = 0.5f;

const std::int32_t kColorId = Material::PropertyToID("_Color");
const std::int32_t kLerpId = Material::PropertyToID("_LerpValue");
const std::int32_t kAlphaCheckerId = Material::PropertyToID("_AlphaChecker");
const std::int32_t kAlphaId = Material::PropertyToID("_Alpha");

Matrix4x4 LocalToWorld(const Transform& transform) {
  const Matrix4x4 local =
      Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
  return transform.parent() ? LocalToWorld(*transform.parent()) * local : local;
}

// Onto the plane y = h along the light: p' = p - L (p.y - h) / L.y.
Matrix4x4 ShadowProjection(Vector3 light, float h) {
  Matrix4x4 result = Matrix4x4::identity();
  result(0, 1) = -light.x / light.y;
  result(0, 3) = light.x / light.y * h;
  result(1, 1) = 0.0f;
  result(1, 3) = h;
  result(2, 1) = -light.z / light.y;
  result(2, 3) = light.z / light.y * h;
  return result;
}

float WorldTop(const Matrix4x4& model, Vector3 low, Vector3 high) {
  float top = -Mathf::Infinity;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
    top = Mathf::Max(top, model.MultiplyPoint3x4(local).y);
  }
  return top;
}

// Properties a material never set take the look of an untouched unit.
struct Look {
  Color color = Color::white();
  float lerp = 0.0f;
  float alpha = 1.0f;
  Vector2 checker;
};

Look LookOf(const Renderer& renderer) {
  Look look;
  if (renderer.materials.empty()) return look;
  const Material& material = renderer.materials.front();
  if (material.HasProperty(kColorId)) look.color = material.GetColor(kColorId);
  look.lerp = material.GetFloat(kLerpId);
  if (material.HasProperty(kAlphaId)) look.alpha = material.GetFloat(kAlphaId);
  const Vector4 checker = material.GetVector(kAlphaCheckerId);
  const float single = material.GetFloat(kAlphaCheckerId);
  look.checker = checker == Vector4::zero() ? Vector2{single, single} : Vector2{checker.x, checker.y};
  return look;
}

void SetMatrix(int location, const Matrix4x4& matrix) { glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data()); }

}  // namespace

std::unique_ptr<GlMeshPass> GlMeshPass::Create(std::string* error) {
  std::optional<GlProgram> lit = GlProgram::Build("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error);
  if (!lit) return nullptr;
  std::optional<GlProgram> shadow =
      GlProgram::Build("shadow", gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, error);
  if (!shadow) return nullptr;
  return std::unique_ptr<GlMeshPass>(new GlMeshPass(std::move(*lit), std::move(*shadow)));
}

GlMeshPass::GlMeshPass(GlProgram lit, GlProgram shadow)
    : lit_(std::move(lit)),
      shadow_(std::move(shadow)),
      litUniforms_{lit_.Uniform("uModel"),          lit_.Uniform("uNormalMatrix"),   lit_.Uniform("uViewProjection"),
                   lit_.Uniform("uColor"),          lit_.Uniform("uLerp"),           lit_.Uniform("uAlpha"),
                   lit_.Uniform("uChecker"),        lit_.Uniform("uLightDirection"), lit_.Uniform("uLightColor"),
                   lit_.Uniform("uSkyAmbient"),     lit_.Uniform("uGroundAmbient")},
      shadowUniforms_{shadow_.Uniform("uModel"), shadow_.Uniform("uViewProjection"), shadow_.Uniform("uColor")},
      shadowProjection_(ShadowProjection(kLightDirection.normalized(), kShadowPlaneY)) {}

void GlMeshPass::Collect(Scene& scene) {
  cache_.Collect();
  items_.clear();
  scene.ForEachBehaviour([this](Behaviour& behaviour) {
    auto* renderer = dynamic_cast<Renderer*>(&behaviour);
    if (!renderer || renderer->IsDestroyRequested() || !renderer->isActiveAndEnabled()) return;
    const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    const GlMeshCache::Buffers& buffers = cache_.Get(filter->sharedMesh);
    if (buffers.indexCount == 0) return;
    const Look look = LookOf(*renderer);
    const Matrix4x4 model = LocalToWorld(renderer->transform());
    const bool tall = WorldTop(model, buffers.boundsMin, buffers.boundsMax) > kShadowPlaneY + kFlatHeight;
    items_.push_back({&buffers, model, model.inverse().transpose(), look.color, look.lerp, look.alpha, look.checker,
                      renderer->castShadows && tall && look.alpha * look.color.a >= kShadowAlpha});
  });
}

void GlMeshPass::Draw(const Camera& camera) const {
  if (items_.empty()) return;
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  lit_.Use();
  SetMatrix(litUniforms_.viewProjection, viewProjection);
  const Vector3 light = kLightDirection.normalized();
  glUniform3f(litUniforms_.lightDirection, light.x, light.y, light.z);
  glUniform3f(litUniforms_.lightColor, kLightColor.x, kLightColor.y, kLightColor.z);
  glUniform3f(litUniforms_.skyAmbient, kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
  glUniform3f(litUniforms_.groundAmbient, kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
  for (const Item& item : items_) {
    SetMatrix(litUniforms_.model, item.model);
    SetMatrix(litUniforms_.normalMatrix, item.normalMatrix);
    glUniform4f(litUniforms_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform1f(litUniforms_.lerp, item.lerp);
    glUniform1f(litUniforms_.alpha, item.alpha);
    glUniform2f(litUniforms_.checker, item.checker.x, item.checker.y);
    glBindVertexArray(item.buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  if (QualitySettings::current().shadows) DrawShadows(viewProjection);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

void GlMeshPass::DrawShadows(const Matrix4x4& viewProjection) const {
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  glDisable(GL_CULL_FACE);  // flattening may turn a face's winding round

  shadow_.Use();
  SetMatrix(shadowUniforms_.viewProjection, viewProjection);
  glUniform4f(shadowUniforms_.color, kShadowColor.r, kShadowColor.g, kShadowColor.b, kShadowColor.a);
  for (const Item& item : items_) {
    if (!item.castsShadow) continue;
    SetMatrix(shadowUniforms_.model, shadowProjection_ * item.model);
    glBindVertexArray(item.buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
  }

  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace platform
