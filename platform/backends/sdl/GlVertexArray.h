#pragma once

#include <cstddef>

namespace platform {

// One vertex array object with one interleaved vertex buffer, as the
// interface and particle passes use them; a pass describes its vertex with
// Attribute and refills the buffer every frame.
class GlVertexArray {
 public:
  enum class Component { Float, NormalizedByte };

  // Made and left bound, ready for the pass to describe its vertex.
  GlVertexArray();
  ~GlVertexArray();
  GlVertexArray(const GlVertexArray&) = delete;
  GlVertexArray& operator=(const GlVertexArray&) = delete;

  // Applies to the bound array.
  void Attribute(unsigned index, int count, Component component, std::size_t stride, std::size_t offset);
  // Binds the array and its buffer, for uploading and drawing.
  void Bind() const;
  static void Unbind();

 private:
  unsigned array_ = 0;
  unsigned buffer_ = 0;
};

}  // namespace platform
