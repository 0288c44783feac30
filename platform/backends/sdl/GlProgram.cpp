/*
 * Compiles a vertex and a fragment source, links them and hands back an object that owns the
 * resulting GL program name. Build stops at the first failure, deletes what it has made so far and
 * returns nothing, with the driver's log in the message. The name 0 marks an object that owns
 * nothing, which is the state a move leaves behind.
 */
#include "platform/backends/sdl/GlProgram.h"

#include <utility>

#include "platform/backends/sdl/Gl.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kVersion = "#version 300 es\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif
constexpr const char* kFragmentPrecision = "precision highp float;\n";

GLuint Compile(GLenum stage, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  // GLSL wants the version line ahead of everything but blanks and comments, so it is the first
  // part. ES fragment shaders also have no default float precision.
  const char* parts[] = {kVersion, stage == GL_FRAGMENT_SHADER ? kFragmentPrecision : "", source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  *error = log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::optional<GlProgram> GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                                          std::string* error) {
  std::string fault;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, &fault);
  // Skipped when the vertex stage failed, so the fault still holds that stage's message.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, &fault) : 0;
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    *error = std::string(name) + " shader: " + fault;
    return std::nullopt;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    *error = std::string(name) + " program: " + log.c_str();
    glDeleteProgram(program);
    return std::nullopt;
  }
  return GlProgram(program);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    // Taking the id and leaving 0 keeps the other object's destructor from deleting this program.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace platform
