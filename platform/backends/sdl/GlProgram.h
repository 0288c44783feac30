#pragma once

#include <optional>
#include <string>

namespace platform {

// A linked shader program. Sources keep to the GLSL ES 3.00 subset and carry
// no version line: Build puts the desktop's in front, so a phone or browser
// build can put its own there and use the same text.
class GlProgram {
 public:
  // Nothing, with the compiler's or linker's message in `error`, on failure.
  static std::optional<GlProgram> Build(const char* name, const char* vertexSource, const char* fragmentSource,
                                        std::string* error);

  GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  void Use() const;
  // -1 for a uniform the program does not have (or the compiler dropped).
  int Uniform(const char* name) const;

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  unsigned id_;
};

}  // namespace platform
