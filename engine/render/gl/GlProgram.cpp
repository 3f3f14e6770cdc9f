/*
 * Builds a GL program from two shader sources and owns its id. A build compiles both stages, fixes
 * the attribute locations, links, and takes the new program over only once linking has succeeded.
 * An id of 0 stands for no program, and the location cache belongs to the current id, so the two
 * are reset together. All calls need a current GL context.
 */
#include "engine/render/gl/GlProgram.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length includes the terminating zero, so 1 means an empty message.
  if (length <= 1) return "(no message)";
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string message(text.data());
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

GLuint compile(GLenum stage, const std::string& source, const std::string& label) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // The log must be read before the shader is deleted. Zero is never a valid shader name, so it
  // serves as the failure result.
  if (!ok) {
    log("shader: %s: the %s shader does not compile: %s", label.c_str(),
        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  release();
}

// Leaves the source with id 0, so its destructor does not delete the program that has moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check a self-move would delete its own program in release().
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
    locations_ = std::move(other.locations_);
  }
  return *this;
}

bool GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label) {
  GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, label);
  if (!vertex) return false;
  GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute bindings take effect at the next link, so they must be made before glLinkProgram.
  glBindAttribLocation(program, kPositionAttribute, "a_position");
  glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
  glBindAttribLocation(program, kColorAttribute, "a_color");
  glLinkProgram(program);
  // A shader still attached is only marked for deletion and goes with the program, so these calls
  // are right whether or not the link worked.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log("shader: %s: the program does not link: %s", label.c_str(), infoLog(program, true).c_str());
    glDeleteProgram(program);
    return false;
  }
  // Reached only after a good link: a failed build leaves the earlier program and its cached
  // locations in use.
  release();
  id_ = program;
  return true;
}

GLint GlProgram::uniformLocation(const std::string& name) {
  if (!id_) return -1;
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name.c_str());
  // A result of -1 is cached too, so a name the program lacks is asked of GL only once.
  locations_.emplace(name, location);
  return location;
}

void GlProgram::release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
}

}  // namespace engine::gl
