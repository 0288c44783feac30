/*
 * Builds simple flat-shaded shapes centred on the origin and merges meshes into larger ones.
 * Cylinder, Sphere and Capsule describe a profile of heights and radii, which Lathe turns about
 * the y axis into corners and triangles. Lathe and Box hand those to Faceted, which gives each
 * triangle its own vertices, an outward normal and matching winding. Plane fills its mesh
 * directly, and Append joins finished parts.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <utility>

#include "platform/core/Mathf.h"

namespace platform {

namespace {

constexpr int kMinSides = 3;

}  // namespace

Mesh MeshBuilder::Box(Vector3 size, Color color) {
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> corners;
  // The bits of i choose the signs of x, y and z, so corner 5 (binary 101) is +x, -y, +z. The
  // triangle table relies on this numbering.
  for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
  // Two triangles per face: -x, +x, -y, +y, -z, +z.
  const std::vector<std::uint32_t> triangles = {0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3, 0, 4, 5, 0, 5, 1,
                                                2, 3, 7, 2, 7, 6, 0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};
  return Faceted(corners, triangles, color);
}

Mesh MeshBuilder::Cylinder(float radius, float height, int sides, Color color) {
  const float h = height * 0.5f;
  // The zero radii at both ends become centre points, and the bands from them to the rims close
  // the cylinder with flat caps.
  return Lathe({-h, -h, h, h}, {0.0f, radius, radius, 0.0f}, sides, color);
}

Mesh MeshBuilder::Sphere(float radius, int sides, int rings, Color color) {
  // Two rings are the least that leave a circle between the poles.
  rings = std::max(rings, 2);
  std::vector<float> heights;
  std::vector<float> radii;
  for (int k = 0; k <= rings; ++k) {
    const float angle = Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
    heights.push_back(-radius * Mathf::Cos(angle));
    // The poles are set to an exact 0 because a rounded sine of pi may not be, and Lathe would
    // then build a tiny circle instead of a point.
    radii.push_back(k == 0 || k == rings ? 0.0f : radius * Mathf::Sin(angle));
  }
  return Lathe(heights, radii, sides, color);
}

Mesh MeshBuilder::Capsule(float radius, float height, int sides, Color color) {
  // A height of 2 with radius 0.5 gives 0.5. A height below the diameter gives 0, and the capsule
  // becomes a ball taller than asked.
  const float reach = std::max(height * 0.5f - radius, 0.0f);  // from the centre to each cap's middle
  const int capRings = std::max(sides / 4, 2);
  std::vector<float> heights;
  std::vector<float> radii;
  for (int end = 0; end < 2; ++end) {
    for (int k = 0; k <= capRings; ++k) {
      // From the bottom pole up to the bottom cap's equator, then from the
      // top cap's equator up to the top pole.
      const float step = static_cast<float>(end == 0 ? k : capRings + k) / static_cast<float>(2 * capRings);
      const float angle = Mathf::PI * step;
      // The equator comes up twice, at -reach and at +reach; the band Lathe draws between them is
      // the straight side.
      heights.push_back((end == 0 ? -reach : reach) - radius * Mathf::Cos(angle));
      const bool pole = (end == 0 && k == 0) || (end == 1 && k == capRings);
      radii.push_back(pole ? 0.0f : radius * Mathf::Sin(angle));
    }
  }
  return Lathe(heights, radii, sides, color);
}

Mesh MeshBuilder::Plane(float width, float depth, Color color) {
  const float w = width * 0.5f;
  const float d = depth * 0.5f;
  Mesh mesh;
  // Listed clockwise as seen from above, so the plane shows only from that side. Its four corners
  // can be shared because they have the same normal.
  mesh.vertices = {{-w, 0.0f, -d}, {-w, 0.0f, d}, {w, 0.0f, d}, {w, 0.0f, -d}};
  mesh.normals.assign(4, Vector3::up());
  mesh.colors.assign(4, color);
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  return mesh;
}

void MeshBuilder::Append(Mesh& into, const Mesh& part, const Matrix4x4& transform) {
  // Part indices count from the part's own first vertex: with 24 vertices already present, index 5
  // becomes 29. The part must be a different mesh, as its size is read while this one grows.
  const auto base = static_cast<std::uint32_t>(into.vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // a (1, 1, 0) normal into (0.5, 1, 0) before normalizing. A flattening transform has no inverse,
  // and the zeros returned leave normals without a direction.
  const Matrix4x4 normalMatrix = transform.inverse().transpose();
  for (std::size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(transform.MultiplyPoint3x4(part.vertices[i]));
    into.normals.push_back(normalMatrix.MultiplyVector(part.normals[i]).normalized());
    into.colors.push_back(part.colors[i]);
  }
  // A mirroring transform turns clockwise faces round; swap two corners back.
  const bool mirrored = transform.determinant() < 0.0f;
  for (std::size_t i = 0; i + 2 < part.triangles.size(); i += 3) {
    into.triangles.push_back(base + part.triangles[i]);
    into.triangles.push_back(base + part.triangles[mirrored ? i + 2 : i + 1]);
    into.triangles.push_back(base + part.triangles[mirrored ? i + 1 : i + 2]);
  }
}

Mesh MeshBuilder::Faceted(const std::vector<Vector3>& corners, const std::vector<std::uint32_t>& triangles,
                          Color color) {
  Mesh mesh;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector3 a = corners[triangles[i]];
    Vector3 b = corners[triangles[i + 1]];
    Vector3 c = corners[triangles[i + 2]];
    Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    // The corner sum points from the origin to the triangle's middle, so a negative dot means the
    // normal faces inwards. This works for shapes whose faces all look away from the origin; a
    // hollow or off-centre one could be flipped wrongly.
    if (Vector3::Dot(normal, a + b + c) < 0.0f) {
      // Swapping corners and negating the normal go together, or culling and lighting would
      // disagree about the front.
      std::swap(b, c);
      normal = -normal;
    }
    for (const Vector3& corner : {a, b, c}) {
      // The index is taken before the vertex is added. Corners are not shared, which keeps edges
      // hard: a box's 12 triangles take 36 vertices.
      mesh.triangles.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
      mesh.vertices.push_back(corner);
      mesh.normals.push_back(normal);
      mesh.colors.push_back(color);
    }
  }
  return mesh;
}

Mesh MeshBuilder::Lathe(const std::vector<float>& heights, const std::vector<float>& radii, int sides, Color color) {
  sides = std::max(sides, kMinSides);
  std::vector<Vector3> corners;
  std::vector<std::pair<std::uint32_t, int>> rings;  // first corner, corner count
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const auto first = static_cast<std::uint32_t>(corners.size());
    // A ring without width becomes one point, so its band is a fan of single triangles. Radii
    // needs an entry for each height.
    if (radii[i] <= 0.0f) {
      corners.push_back({0.0f, heights[i], 0.0f});
      rings.emplace_back(first, 1);
      continue;
    }
    for (int j = 0; j < sides; ++j) {
      const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
      corners.push_back({radii[i] * Mathf::Sin(angle), heights[i], radii[i] * Mathf::Cos(angle)});
    }
    rings.emplace_back(first, sides);
  }

  std::vector<std::uint32_t> triangles;
  const auto corner = [sides](std::pair<std::uint32_t, int> ring, int j) {
    // The modulo joins the last side back to corner 0; a single point answers for every j.
    return ring.first + static_cast<std::uint32_t>(ring.second == 1 ? 0 : j % sides);
  };
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const auto low = rings[i];
    const auto high = rings[i + 1];
    // Two points in a row span only a line, with no surface to draw.
    if (low.second == 1 && high.second == 1) continue;
    for (int j = 0; j < sides; ++j) {
      // Each side is a quad cut in two, and the half whose edge would shrink to a point is left
      // out. An 8-sided cylinder gets 8 + 16 + 8 = 32 triangles.
      if (low.second != 1) triangles.insert(triangles.end(), {corner(low, j), corner(high, j), corner(low, j + 1)});
      if (high.second != 1) {
        triangles.insert(triangles.end(), {corner(low, j + 1), corner(high, j), corner(high, j + 1)});
      }
    }
  }
  return Faceted(corners, triangles, color);
}

}  // namespace platform
