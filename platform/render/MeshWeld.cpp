#include "platform/render/MeshWeld.h"

#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace platform {

namespace {

// Exact positions and colours, normals on a grid of the tolerance: a corner
// whose normal sits on a grid line may stay apart from its twin, which costs
// a vertex, never a look.
template <std::size_t N>
struct Key {
  std::array<std::int32_t, N> values{};
  bool operator==(const Key&) const = default;
};

template <std::size_t N>
struct KeyHash {
  // 64-bit FNV-1a whatever size_t is; the browser's 32-bit size_t keeps its
  // low half.
  std::size_t operator()(const Key<N>& key) const {
    std::uint64_t hash = 1469598103934665603u;
    for (const std::int32_t value : key.values) hash = (hash ^ static_cast<std::uint32_t>(value)) * 1099511628211u;
    return static_cast<std::size_t>(hash);
  }
};

std::int32_t Bits(float value) {
  const float plain = value + 0.0f;  // -0 and +0 are one place
  std::int32_t bits;
  std::memcpy(&bits, &plain, sizeof(bits));
  return bits;
}

std::int32_t Grid(float value) {
  // Rounds to the nearest grid step: 0.70708 and 0.70712 both become 7071, while 0.70718 becomes
  // 7072.
  return static_cast<std::int32_t>(std::lround(value / MeshWeld::kNormalTolerance));
}

}  // namespace

Mesh MeshWeld::Lit(const Mesh& mesh) {
  Mesh welded;
  std::unordered_map<Key<10>, std::uint32_t, KeyHash<10>> seen;
  welded.triangles.reserve(mesh.triangles.size());
  for (const std::uint32_t index : mesh.triangles) {
    // Normals and colours are read at the vertex's index, so both lists must run parallel to the
    // vertices.
    const Vector3 p = mesh.vertices[index];
    const Vector3 n = mesh.normals[index];
    const Color c = mesh.colors[index];
    const Key<10> key{{Bits(p.x), Bits(p.y), Bits(p.z), Grid(n.x), Grid(n.y), Grid(n.z), Bits(c.r), Bits(c.g),
                       Bits(c.b), Bits(c.a)}};
    // The vertex count before the push is the index a new vertex will get; for a known key it is
    // ignored and the stored index stands.
    const auto [found, added] = seen.try_emplace(key, static_cast<std::uint32_t>(welded.vertices.size()));
    if (added) {
      welded.vertices.push_back(p);
      welded.normals.push_back(n);
      welded.colors.push_back(c);
    }
    welded.triangles.push_back(found->second);
  }
  return welded;
}

MeshWeld::Outline MeshWeld::Shadow(const Mesh& mesh) {
  Outline welded;
  std::unordered_map<Key<3>, std::uint32_t, KeyHash<3>> seen;
  welded.triangles.reserve(mesh.triangles.size());
  for (const std::uint32_t index : mesh.triangles) {
    const Vector3 p = mesh.vertices[index];
    const auto [found, added] =
        seen.try_emplace(Key<3>{{Bits(p.x), Bits(p.y), Bits(p.z)}}, static_cast<std::uint32_t>(welded.vertices.size()));
    if (added) welded.vertices.push_back(p);
    welded.triangles.push_back(found->second);
  }
  return welded;
}

}  // namespace platform
