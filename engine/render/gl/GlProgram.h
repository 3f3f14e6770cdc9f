// One linked GLSL ES 1.00 program: compiled from two sources with the compiler's and linker's messages
// logged on failure, attributes bound to fixed locations, uniform locations looked up once by name.
#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>

namespace engine::gl {

// Every program of the engine reads its vertices through these attribute names and locations.
constexpr GLuint kPositionAttribute = 0;  // "a_position", vec2 in design units
constexpr GLuint kTexCoordAttribute = 1;  // "a_texCoord", vec2
constexpr GLuint kColorAttribute = 2;     // "a_color", normalised RGBA8

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links; false when either stage fails (the message names the label). A program that
  // was built before is replaced only on success.
  bool build(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label);
  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }

  // -1 when the program has no active uniform of that name.
  GLint uniformLocation(const std::string& name);

 private:
  void release();

  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
