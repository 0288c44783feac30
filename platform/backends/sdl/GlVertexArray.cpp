/*
 * Owns one OpenGL vertex array and its buffer, so the context must be current from construction to
 * destruction.
 */
#include "platform/backends/sdl/GlVertexArray.h"

#include "platform/backends/sdl/Gl.h"

namespace platform {

GlVertexArray::GlVertexArray() {
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &buffer_);
  Bind();
}

GlVertexArray::~GlVertexArray() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &array_);
}

void GlVertexArray::Attribute(unsigned index, int count, Component component, std::size_t stride,
                              std::size_t offset) {
  glEnableVertexAttribArray(index);
  const bool isFloat = component == Component::Float;
  // Bytes are normalised, so 255 reads as 1.0; the offset counts from the start of the bound
  // buffer.
  glVertexAttribPointer(index, count, isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, isFloat ? GL_FALSE : GL_TRUE,
                        static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

void GlVertexArray::Bind() const {
  glBindVertexArray(array_);
  // The array does not remember this binding, which uploads need.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void GlVertexArray::Unbind() { glBindVertexArray(0); }

}  // namespace platform
