#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace platform {

// Procedural low-poly shapes, centred on the origin with flat faces (each
// triangle has its own three vertices and face normal), so they read as
// cut shapes under simple lighting. Round shapes take their number of
// sides; fewer sides look more hand-made and cost less. Figures are put
// together with Append.
class MeshBuilder {
 public:
  static Mesh Box(Vector3 size, Color color = Color::white());
  // Upright along y, from -height/2 to height/2.
  static Mesh Cylinder(float radius, float height, int sides = 8, Color color = Color::white());
  static Mesh Sphere(float radius, int sides = 10, int rings = 6, Color color = Color::white());
  // Upright along y; `height` is the whole length, caps included.
  static Mesh Capsule(float radius, float height, int sides = 8, Color color = Color::white());
  // Flat on y = 0, facing up.
  static Mesh Plane(float width, float depth, Color color = Color::white());

  // Adds `part`, moved by `transform`, to `into`.
  static void Append(Mesh& into, const Mesh& part, const Matrix4x4& transform = Matrix4x4::identity());

 private:
  // Flat-shaded triangles from corner positions; each face turned to look
  // away from the origin, which holds for the convex shapes above.
  static Mesh Faceted(const std::vector<Vector3>& corners, const std::vector<std::uint32_t>& triangles, Color color);
  // Rings of `sides` corners at the given heights and radii, joined side by
  // side, with a point at each end when its radius is zero.
  static Mesh Lathe(const std::vector<float>& heights, const std::vector<float>& radii, int sides, Color color);
};

}  // namespace platform
