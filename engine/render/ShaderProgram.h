// A program as nodes use it: a renderer program (one of the built-ins, or made from sources or files)
// together with the values of its named uniforms, which travel with every draw command of the nodes
// that use it. Programs made from the same sources share one renderer program; each ShaderProgram keeps
// its own uniform values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

class ShaderProgram : public Ref {
 public:
  static constexpr const char* kBlurPath = "shader/blur.fsh";

  static RefPtr<ShaderProgram> builtin(ProgramId id);
  // The alpha-test program: fragments whose alpha is at most threshold are discarded.
  static RefPtr<ShaderProgram> alphaTest(float threshold);
  // A fragment shader paired with the engine's vertex shader (positions in design units, no model-view
  // matrix). Null when there is no renderer or the source does not compile (logged with the label).
  static RefPtr<ShaderProgram> fromFragmentSource(const std::string& fragmentSource, const std::string& label);
  // Sources read through the asset search paths; an empty vertex path means the engine's vertex shader.
  // Null (logged) when a file is missing or the program does not compile.
  static RefPtr<ShaderProgram> fromFiles(const std::string& vertexPath, const std::string& fragmentPath);
  // The blur from the content's fragment shader (uniforms "resolution", "blurRadius", "sampleNum").
  // When that file is missing or does not compile with the engine's names, this is logged and the
  // engine's own blur is used instead.
  static RefPtr<ShaderProgram> blur(const std::string& fragmentPath = kBlurPath);

  // 0 once the renderer that made the program is gone (nodes then draw with their default).
  ProgramId id() const;

  void setUniform(const std::string& name, float value);
  void setUniform(const std::string& name, Vec2 value);
  void setUniform(const std::string& name, float x, float y, float z, float w);
  const std::vector<Uniform>& uniforms() const { return uniforms_; }
  // The value of a uniform set before, or nullptr.
  const Uniform* uniform(const std::string& name) const;

 private:
  ShaderProgram(Renderer* renderer, ProgramId id);
  void set(const std::string& name, uint8_t count, const float* values);

  std::weak_ptr<const void> lifetime_;  // expired only for programs of a renderer (built-ins have none)
  bool ownedByRenderer_;
  ProgramId id_;
  std::vector<Uniform> uniforms_;
};

}  // namespace engine
