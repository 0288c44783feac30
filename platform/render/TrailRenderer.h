#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace platform {

// The streak behind a moving object, as data: the points its transform
// passed through in the last `time` seconds. Pooled objects clear it when
// they jump, so no streak joins an old position to a new one.
class TrailRenderer : public Behaviour {
 public:
  struct Point {
    Vector3 position;
    float birthTime = 0.0f;
  };

  float time = 0.2f;  // seconds a point stays
  float startWidth = 0.1f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool emitting = true;
  // Closer points are not recorded.
  float minVertexDistance = 0.05f;

  // Room for the default 0.2 s of points at 60 frames a second from the
  // start, so a pooled bullet's first flight in play does not grow the list.
  TrailRenderer() { points_.reserve(kStartingRoom); }

  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void Clear() { points_.clear(); }

  void LateUpdate() override {
    const float now = Time::time();
    std::erase_if(points_, [&](const Point& point) { return now - point.birthTime > time; });
    if (!emitting) return;
    const Vector3 position = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, position) >= minVertexDistance) {
      points_.push_back({position, now});
    }
  }

 private:
  static constexpr std::size_t kStartingRoom = 16;

  std::vector<Point> points_;
};

}  // namespace platform
