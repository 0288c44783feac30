/*
 * Draws particle bursts and trails as blended quads turned towards the camera. Collect, once a
 * frame, copies what it needs from the playing systems and live trails; Draw then rebuilds the
 * vertices for each camera, because the quads depend on where it looks. No particle is stored: its
 * path is worked out afresh from the burst's seed and elapsed time, so every camera sees the same
 * ones. Trails share one point list, each holding a range of it.
 */
#include "platform/backends/sdl/GlParticlePass.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "platform/backends/sdl/Gl.h"
#include "platform/backends/sdl/GlShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/TrailRenderer.h"

namespace platform {

namespace {

constexpr float kGravity = 6.0f;
// These are half-widths, as the corners lie this far either side of the centre: a particle shrinks
// from 0.44 to 0.12 across.
constexpr float kStartSize = 0.22f;
constexpr float kEndSize = 0.06f;
const std::int32_t kColorId = Material::PropertyToID("_Color");

// A well-mixed number in [0, 1) from a particle's seed (lowbias32).
float Hash01(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352du;
  value ^= value >> 15;
  value *= 0x846ca68bu;
  value ^= value >> 16;
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2 to the 24th, so the
  // result never rounds up to 1.
  return static_cast<float>(value >> 8) / 16777216.0f;
}

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::unique_ptr<GlParticlePass> GlParticlePass::Create(std::string* error) {
  std::optional<GlProgram> program =
      GlProgram::Build("particle", gl_shaders::kParticleVertex, gl_shaders::kParticleFragment, error);
  if (!program) return nullptr;
  return std::unique_ptr<GlParticlePass>(new GlParticlePass(std::move(*program)));
}

GlParticlePass::GlParticlePass(GlProgram program)
    : program_(std::move(program)), viewProjection_(program_.Uniform("uViewProjection")) {
  vertexArray_.Attribute(0, 3, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, position));
  vertexArray_.Attribute(1, 2, GlVertexArray::Component::Float, sizeof(Vertex), offsetof(Vertex, corner));
  vertexArray_.Attribute(2, 4, GlVertexArray::Component::NormalizedByte, sizeof(Vertex), offsetof(Vertex, color));
  GlVertexArray::Unbind();
}

void GlParticlePass::Collect(Scene& scene) {
  bursts_.clear();
  trailPoints_.clear();
  trails_.clear();
  const float now = Time::time();
  scene.ForEachBehaviour([this, now](Behaviour& behaviour) {
    if (const auto* trail = dynamic_cast<TrailRenderer*>(&behaviour)) {
      if (!trail->IsDestroyRequested() && trail->isActiveAndEnabled()) CollectTrail(*trail, now);
      return;
    }
    auto* system = dynamic_cast<ParticleSystem*>(&behaviour);
    if (!system || system->IsDestroyRequested() || !system->isActiveAndEnabled() || !system->isPlaying()) return;
    Color color = system->startColor;
    const auto* look = system->gameObject().GetComponent<ParticleSystemRenderer>();
    if (look && look->sharedMaterial && look->sharedMaterial->HasProperty(kColorId)) {
      color = color * look->sharedMaterial->GetColor(kColorId);
    }
    // A system without a duration counts as finished, which AddBursts fades to nothing.
    const float progress = system->duration > 0.0f ? Mathf::Clamp01(system->time() / system->duration) : 1.0f;
    // The seed comes from the object's index alone, so a burst keeps the same particles from one
    // frame to the next. The large multiplier sets neighbouring objects' seeds far apart.
    bursts_.push_back({system->transform().position(), color, QualitySettings::ParticlesDrawn(system->emissionCount),
                       progress, system->time(), system->gameObject().handle().index * 2654435761u});
  });
}

void GlParticlePass::CollectTrail(const TrailRenderer& trail, float now) {
  const std::vector<TrailRenderer::Point>& points = trail.points();
  // A single point has no segment to draw.
  if (points.size() < 2) return;
  // The range must be recorded before its points are appended, since it starts at the list's
  // present end.
  trails_.push_back({trailPoints_.size(), points.size()});
  for (const TrailRenderer::Point& point : points) {
    // 0 at the head, 1 where a point is about to be dropped.
    const float age = trail.time > 0.0f ? Mathf::Clamp01((now - point.birthTime) / trail.time) : 1.0f;
    Color color = Color::Lerp(trail.startColor, trail.endColor, age);
    // Fading by age as well keeps a trail whose end colour is opaque from
    // ending in a hard cut.
    color.a *= 1.0f - age;
    trailPoints_.push_back({point.position, Mathf::Lerp(trail.startWidth, trail.endWidth, age), color});
  }
}

void GlParticlePass::Draw(const Camera& camera) {
  if (bursts_.empty() && trails_.empty()) return;
  // The list is cleared but keeps its room, so later frames seldom allocate.
  vertices_.clear();
  AddBursts(camera);
  AddTrails(camera);
  if (vertices_.empty()) return;

  glEnable(GL_DEPTH_TEST);
  // Particles are hidden behind solid things but write no depth, so they do not cut holes in one
  // another. They blend in the order gathered, without sorting.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
  vertexArray_.Bind();
  // The upload goes to the array buffer bound at this moment, so it has to follow Bind. Fresh
  // storage for each camera means the driver need not wait for an earlier draw still reading the
  // old data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth writes must come back on, as the mask would also block a later depth clear.
  glDepthMask(GL_TRUE);
}

void GlParticlePass::AddBursts(const Camera& camera) {
  const Vector3 right = camera.transform().right();
  const Vector3 up = camera.transform().up();
  const float shape[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Burst& burst : bursts_) {
    const float size = Mathf::Lerp(kStartSize, kEndSize, burst.progress);
    // Stays bright for most of the burst and drops late: 0.75 at half time, 0.19 at nine tenths.
    const float fade = 1.0f - burst.progress * burst.progress;
    const Color color{burst.color.r, burst.color.g, burst.color.b, burst.color.a * fade};
    const Color colors[4] = {color, color, color, color};
    for (int i = 0; i < burst.count; ++i) {
      // Each particle draws three numbers, from seed to seed + 2, so steps of 3 keep particles of
      // one burst from sharing any.
      const std::uint32_t seed = burst.seed + static_cast<std::uint32_t>(i) * 3u;
      const float angle = Hash01(seed) * 2.0f * Mathf::PI;
      // Sideways reach for each unit of rise, from 0.4 to just under 1.2, which makes the burst an
      // upward cone.
      const float spread = 0.4f + 0.8f * Hash01(seed + 1u);
      const float speed = 1.5f + 2.0f * Hash01(seed + 2u);
      const Vector3 direction{Mathf::Cos(angle) * spread, 1.0f, Mathf::Sin(angle) * spread};
      // Plain ballistic motion from the start of the burst. At a speed of 3 a particle peaks after
      // 0.5 s, at 1.5 - 0.75 = 0.75 above the origin, and then falls.
      const Vector3 centre = burst.origin + direction * (speed * burst.time) +
                             Vector3::down() * (0.5f * kGravity * burst.time * burst.time);
      // The corners go round the quad in the same order as shape, starting at the lower left.
      const Vector3 corners[4] = {centre - (right + up) * size, centre + (right - up) * size,
                                  centre + (right + up) * size, centre - (right - up) * size};
      AddQuad(corners, shape, colors);
    }
  }
}

void GlParticlePass::AddTrails(const Camera& camera) {
  const Vector3 forward = camera.transform().forward();
  // Across the strip only, so the soft edge runs along both sides.
  const float shape[4][2] = {{0, -1}, {0, -1}, {0, 1}, {0, 1}};
  for (const Trail& trail : trails_) {
    // Joins each point to the next and stops one short of the range's end, so three points make
    // two quads and no trail runs into the one after it.
    for (std::size_t i = trail.first; i + 1 < trail.first + trail.count; ++i) {
      const TrailPoint& from = trailPoints_[i];
      const TrailPoint& to = trailPoints_[i + 1];
      // Across the segment and square to the view, so it shows its full width.
      const Vector3 across = Vector3::Cross(to.position - from.position, forward);
      // The cross product is near zero here, or where two points coincide, and normalizing it
      // would give no usable direction.
      if (across.sqrMagnitude() < 1e-12f) continue;  // end-on to the camera
      const Vector3 side = across.normalized();
      const Vector3 fromHalf = side * (from.width * 0.5f);
      const Vector3 toHalf = side * (to.width * 0.5f);
      // The first and last corners belong to the older or newer end named from, the middle two to
      // the other, which the shape and colour tables must match.
      const Vector3 corners[4] = {from.position - fromHalf, to.position - toHalf, to.position + toHalf,
                                  from.position + fromHalf};
      const Color colors[4] = {from.color, to.color, to.color, from.color};
      AddQuad(corners, shape, colors);
    }
  }
}

void GlParticlePass::AddQuad(const Vector3 (&corners)[4], const float (&shape)[4][2], const Color (&colors)[4]) {
  // Two triangles share the diagonal from corner 0 to corner 2. There is no index buffer, so those
  // two corners are written twice and each quad costs six vertices.
  for (const int corner : {0, 1, 2, 0, 2, 3}) {
    const Vector3 p = corners[corner];
    const Color c = colors[corner];
    vertices_.push_back(
        {{p.x, p.y, p.z}, {shape[corner][0], shape[corner][1]}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
  }
}

}  // namespace platform
