/*
 * Uploads each mesh to GL once and hands out the same buffers for as long as the mesh lives. Get
 * looks a mesh up by address, checks through a weak pointer that the entry still belongs to it,
 * and otherwise frees the old buffers and uploads anew. Collect sweeps out entries whose mesh has
 * died. GL calls happen in all of these, so the context must be current, in the destructor too.
 */
#include "platform/backends/sdl/GlMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backends/sdl/Gl.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshWeld.h"

namespace platform {

namespace {

struct Vertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
};

// The shadow copy goes up as the positions themselves.
static_assert(sizeof(Vector3) == 3 * sizeof(float));

// Clamps first, since converting an out-of-range float to a byte is undefined. Adding a half
// rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A vertex array over new vertex and index buffers, left bound for its
// attributes to be set.
GlMeshCache::Arrays MakeArrays(const void* vertices, std::size_t bytes, const std::vector<std::uint32_t>& triangles) {
  GlMeshCache::Arrays arrays;
  glGenVertexArrays(1, &arrays.vertexArray);
  glGenBuffers(1, &arrays.vertexBuffer);
  glGenBuffers(1, &arrays.indexBuffer);
  // The vertex array must be bound before the index buffer, because it records that binding. The
  // vertex buffer is recorded only by glVertexAttribPointer, so it has to stay bound until the
  // caller has set the attributes.
  glBindVertexArray(arrays.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, arrays.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, arrays.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
               triangles.data(), GL_STATIC_DRAW);
  return arrays;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.buffers);
}

const GlMeshCache::Buffers& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  // A new key makes an empty entry, whose weak pointer counts as expired, so it takes the upload
  // path below. References to map elements survive rehashing, which lets callers keep the returned
  // address.
  Entry& entry = entries_[mesh.get()];
  // A freed mesh's address may come back for a new one: match the owner too.
  if (entry.mesh.expired() || entry.mesh.lock() != mesh) {
    Free(entry.buffers);
    entry.mesh = mesh;
    // A mesh that fails validation is stored too, with an index count of 0, so its error is logged
    // once and not on every frame.
    entry.buffers = Upload(*mesh);
  }
  return entry.buffers;
}

void GlMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.buffers);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

GlMeshCache::Buffers GlMeshCache::Upload(const Mesh& mesh) const {
  Buffers buffers;
  if (!mesh.IsValid()) {
    Log::Error("A mesh of {0} vertices has mismatched arrays or indices and is not drawn", mesh.vertexCount());
    return buffers;
  }
  const Mesh lit = weld_ ? MeshWeld::Lit(mesh) : mesh;
  const MeshWeld::Outline shadow = weld_ ? MeshWeld::Shadow(mesh) : MeshWeld::Outline{mesh.vertices, mesh.triangles};
  std::vector<Vertex> vertices(lit.vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = lit.vertices[i];
    const Vector3 n = lit.normals[i];
    const Color c = lit.colors[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
  }
  const auto attribute = [](GLuint index, GLint count, GLenum type, GLboolean normalized, GLsizei stride,
                            std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized, stride, reinterpret_cast<const void*>(offset));
  };
  buffers.lit = MakeArrays(vertices.data(), vertices.size() * sizeof(Vertex), lit.triangles);
  attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, position));
  attribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, normal));
  // GL_TRUE maps the bytes 0 to 255 back onto 0 to 1 for the shader.
  attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offsetof(Vertex, color));
  buffers.shadow = MakeArrays(shadow.vertices.data(), shadow.vertices.size() * sizeof(Vector3), shadow.triangles);
  attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), 0);
  glBindVertexArray(0);
  // Both draws use this one count, taken from the source mesh, so welding may merge vertices but
  // must keep the number of indices.
  buffers.indexCount = static_cast<int>(mesh.triangles.size());
  buffers.boundsMin = mesh.boundsMin();
  buffers.boundsMax = mesh.boundsMax();
  return buffers;
}

void GlMeshCache::Free(Buffers& buffers) {
  for (Arrays* arrays : {&buffers.lit, &buffers.shadow}) {
    if (arrays->vertexArray) glDeleteVertexArrays(1, &arrays->vertexArray);
    if (arrays->vertexBuffer) glDeleteBuffers(1, &arrays->vertexBuffer);
    if (arrays->indexBuffer) glDeleteBuffers(1, &arrays->indexBuffer);
  }
  // Zeroed names make a second Free do nothing.
  buffers = {};
}

}  // namespace platform
