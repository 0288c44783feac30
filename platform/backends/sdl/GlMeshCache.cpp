#include "platform/backends/sdl/GlMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backends/sdl/Gl.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

namespace platform {

namespace {

struct Vertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
};

std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.buffers);
}

const GlMeshCache::Buffers& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  Entry& entry = entries_[mesh.get()];
  // A freed mesh's address may come back for a new one: match the owner too.
  if (entry.mesh.expired() || entry.mesh.lock() != mesh) {
    Free(entry.buffers);
    entry.mesh = mesh;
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

GlMeshCache::Buffers GlMeshCache::Upload(const Mesh& mesh) {
  Buffers buffers;
  if (!mesh.IsValid()) {
    Log::Error("A mesh of {0} vertices has mismatched arrays or indices and is not drawn", mesh.vertexCount());
    return buffers;
  }
  std::vector<Vertex> vertices(mesh.vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 p = mesh.vertices[i];
    const Vector3 n = mesh.normals[i];
    const Color c = mesh.colors[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
  }
  glGenVertexArrays(1, &buffers.vertexArray);
  glGenBuffers(1, &buffers.vertexBuffer);
  glGenBuffers(1, &buffers.indexBuffer);
  glBindVertexArray(buffers.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  const auto attribute = [](GLuint index, GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
  attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  glBindVertexArray(0);
  buffers.indexCount = static_cast<int>(mesh.triangles.size());
  buffers.boundsMin = mesh.boundsMin();
  buffers.boundsMax = mesh.boundsMax();
  return buffers;
}

void GlMeshCache::Free(Buffers& buffers) {
  if (buffers.vertexArray) glDeleteVertexArrays(1, &buffers.vertexArray);
  if (buffers.vertexBuffer) glDeleteBuffers(1, &buffers.vertexBuffer);
  if (buffers.indexBuffer) glDeleteBuffers(1, &buffers.indexBuffer);
  buffers = {};
}

}  // namespace platform
