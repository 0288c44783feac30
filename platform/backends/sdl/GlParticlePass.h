#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/GlProgram.h"
#include "platform/backends/sdl/GlVertexArray.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace platform {

class Camera;
class Scene;
class TrailRenderer;

// Playing particle systems as soft dots turned to the camera. A system is
// data (colour, count, duration, time into the playback); each particle's
// path comes from its index and its object, so an effect looks the same
// every time it plays: a burst thrown up and out that falls, shrinks and
// fades over the playback. Trails share the pass as soft strips turned to
// the camera, narrowing and fading from the head to the oldest point.
class GlParticlePass {
 public:
  static std::unique_ptr<GlParticlePass> Create(std::string* error);
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;

  void Collect(Scene& scene);
  void Draw(const Camera& camera);

 private:
  struct Burst {
    Vector3 origin;
    Color color;
    int count;
    float progress;  // 0..1 through the playback
    float time;      // seconds into it
    std::uint32_t seed;
  };
  struct TrailPoint {
    Vector3 position;
    float width;
    Color color;
  };
  // A run of trail points, newest last.
  struct Trail {
    std::size_t first;
    std::size_t count;
  };
  struct Vertex {
    float position[3];
    float corner[2];
    std::uint8_t color[4];
  };

  explicit GlParticlePass(GlProgram program);
  void CollectTrail(const TrailRenderer& trail, float now);
  void AddBursts(const Camera& camera);
  void AddTrails(const Camera& camera);
  void AddQuad(const Vector3 (&corners)[4], const float (&shape)[4][2], const Color (&colors)[4]);

  GlProgram program_;
  int viewProjection_;
  GlVertexArray vertexArray_;
  std::vector<Burst> bursts_;
  std::vector<TrailPoint> trailPoints_;
  std::vector<Trail> trails_;
  std::vector<Vertex> vertices_;
};

}  // namespace platform
