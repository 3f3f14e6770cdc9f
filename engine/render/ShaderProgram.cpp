/*
 * Turns shader sources into renderer programs and pairs each with its own uniforms. The factories
 * pick or read the sources, programFor finds them in one shared cache or has the renderer compile
 * them, and the id is wrapped together with the renderer's lifetime token. The setters all end in
 * set, which keeps one entry per name.
 */
#include "engine/render/ShaderProgram.h"

#include <map>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/ActiveRenderer.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {

namespace {

// Renderer programs by their sources, so that every blur sprite shares one program. An entry whose
// renderer is gone is replaced on the next request.
struct CachedProgram {
  const Renderer* renderer = nullptr;
  // The address alone does not identify a renderer, since a new one may be allocated where a
  // destroyed one stood; the expired token tells them apart.
  std::weak_ptr<const void> lifetime;
  ProgramId id = 0;
};

std::map<std::pair<std::string, std::string>, CachedProgram>& programCache() {
  static std::map<std::pair<std::string, std::string>, CachedProgram> cache;
  return cache;
}

ProgramId programFor(Renderer& renderer, const std::string& vertex, const std::string& fragment) {
  // A first request creates an empty entry here, whose id 0 leads on to compiling. A failed
  // compile also leaves 0, so the same sources are tried again next time.
  CachedProgram& entry = programCache()[{vertex, fragment}];
  if (entry.id && entry.renderer == &renderer && !entry.lifetime.expired()) return entry.id;
  entry = {&renderer, renderer.lifetime(), renderer.createProgram(vertex, fragment)};
  return entry.id;
}

std::optional<std::string> readText(const std::string& path) {
  const std::optional<Bytes> bytes = Assets::shared().readFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

ShaderProgram::ShaderProgram(Renderer* renderer, ProgramId id)
    : lifetime_(renderer ? renderer->lifetime() : std::weak_ptr<const void>()),
      ownedByRenderer_(renderer != nullptr),
      id_(id) {}

RefPtr<ShaderProgram> ShaderProgram::builtin(ProgramId id) {
  return RefPtr<ShaderProgram>(new ShaderProgram(nullptr, id));
}

RefPtr<ShaderProgram> ShaderProgram::alphaTest(float threshold) {
  // Each call makes a separate object, so two nodes can use different thresholds with the same
  // renderer program.
  RefPtr<ShaderProgram> program = builtin(programs::kAlphaTest);
  program->setUniform("threshold", threshold);
  return program;
}

RefPtr<ShaderProgram> ShaderProgram::fromFragmentSource(const std::string& fragmentSource, const std::string& label) {
  Renderer* renderer = activeRenderer();
  if (!renderer) return nullptr;
  const ProgramId id = programFor(*renderer, gl::shaders::kVertex, fragmentSource);
  if (!id) {
    log("shader: %s cannot be used", label.c_str());
    return nullptr;
  }
  return RefPtr<ShaderProgram>(new ShaderProgram(renderer, id));
}

RefPtr<ShaderProgram> ShaderProgram::fromFiles(const std::string& vertexPath, const std::string& fragmentPath) {
  Renderer* renderer = activeRenderer();
  if (!renderer) return nullptr;
  std::optional<std::string> vertex = vertexPath.empty() ? std::string(gl::shaders::kVertex) : readText(vertexPath);
  std::optional<std::string> fragment = readText(fragmentPath);
  if (!vertex || !fragment) {
    // When both files are unreadable, only the vertex path is logged.
    log("shader: cannot read %s", (!vertex ? vertexPath : fragmentPath).c_str());
    return nullptr;
  }
  const ProgramId id = programFor(*renderer, *vertex, *fragment);
  if (!id) {
    log("shader: %s cannot be used", fragmentPath.c_str());
    return nullptr;
  }
  return RefPtr<ShaderProgram>(new ShaderProgram(renderer, id));
}

RefPtr<ShaderProgram> ShaderProgram::blur(const std::string& fragmentPath) {
  // The empty vertex path selects the engine's vertex shader. Without a renderer both attempts
  // give null, so callers must still check the result.
  if (RefPtr<ShaderProgram> content = fromFiles("", fragmentPath)) return content;
  log("shader: using the built-in blur in place of %s", fragmentPath.c_str());
  return fromFragmentSource(gl::shaders::kBlurFragment, "built-in blur");
}

ProgramId ShaderProgram::id() const {
  // A built-in has an empty token, which also counts as expired; ownedByRenderer_ keeps its id
  // from turning into 0.
  return ownedByRenderer_ && lifetime_.expired() ? 0 : id_;
}

void ShaderProgram::setUniform(const std::string& name, float value) {
  set(name, 1, &value);
}

void ShaderProgram::setUniform(const std::string& name, Vec2 value) {
  const float values[2] = {value.x, value.y};
  set(name, 2, values);
}

void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w) {
  const float values[4] = {x, y, z, w};
  set(name, 4, values);
}

const Uniform* ShaderProgram::uniform(const std::string& name) const {
  for (const Uniform& u : uniforms_) {
    // The pointer leads into uniforms_, so setting a new name afterwards may move the storage and
    // leave it dangling.
    if (u.name == name) return &u;
  }
  return nullptr;
}

void ShaderProgram::set(const std::string& name, uint8_t count, const float* values) {
  Uniform* target = nullptr;
  for (Uniform& u : uniforms_) {
    if (u.name == name) target = &u;
  }
  if (!target) {
    uniforms_.push_back({});
    target = &uniforms_.back();
    target->name = name;
  }
  target->count = count;
  // Uniforms compare all sixteen values whatever their count, so leftovers must go: setting 1, 2,
  // 3, 4 and then the single float 5 leaves 5 followed by zeros, equal to a uniform that only ever
  // held 5.
  target->values = {};
  for (uint8_t i = 0; i < count; ++i) target->values[i] = values[i];
}

}  // namespace engine
