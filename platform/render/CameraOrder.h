#pragma once

#include <vector>

namespace platform {

class Camera;
class Scene;

// The order the scene's cameras draw in: the enabled, active ones not being
// destroyed, by rising depth, creation order among equals. Cameras drawn
// over the interface come in a list of their own, ordered the same way.
class CameraOrder {
 public:
  // Both lists are cleared first.
  static void Collect(Scene& scene, std::vector<Camera*>& underInterface, std::vector<Camera*>& overInterface);
};

}  // namespace platform
