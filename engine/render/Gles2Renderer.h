// The OpenGL ES 2 renderer. Draw commands are merged into one batch while their whole state (primitive,
// texture, program, blend, stencil, scissor, colour writes, uniforms) stays equal; a batch goes to the GPU
// through one streamed vertex buffer and one draw call when the state changes, a pass begins or ends, or
// pixels are read. Passes nest: an offscreen pass can be begun at any time (from an update or an
// action) and the pass it interrupted resumes when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTarget.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/GlVertexStream.h"

namespace engine {

class Gles2Renderer : public Renderer {
 public:
  Gles2Renderer() = default;
  ~Gles2Renderer() override;
  Gles2Renderer(const Gles2Renderer&) = delete;
  Gles2Renderer& operator=(const Gles2Renderer&) = delete;

  // Builds the built-in programs and buffers in the current context. screenFramebuffer is where the
  // screen pass draws (0 for a window). False when the built-in programs cannot be built.
  bool init(uint32_t screenFramebuffer, int screenWidth, int screenHeight);
  // The window was resized, or the headless screen replaced.
  void setScreen(uint32_t framebuffer, int width, int height);
  int screenWidth() const { return screen_.width; }
  int screenHeight() const { return screen_.height; }

  TextureId createTexture(int width, int height, const uint8_t* rgba) override;
  bool updateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) override;
  void destroyTexture(TextureId texture) override;
  TargetId createTarget(int width, int height, bool depthStencil) override;
  TextureId targetTexture(TargetId target) const override;
  void destroyTarget(TargetId target) override;
  ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
  void beginFrame() override;
  void endFrame() override;
  void beginPass(const PassDesc& pass) override;
  void endPass() override;
  void draw(const DrawCommand& command) override;
  bool readPixels(TargetId target, std::vector<uint8_t>& rgba, int& width, int& height) override;

  // GL draw calls of the last finished frame, and since the frame began.
  size_t drawCallsLastFrame() const { return lastFrameDrawCalls_; }
  size_t drawCallsThisFrame() const { return drawCalls_; }

 private:
  // Where a pass draws: a framebuffer of some pixel size showing viewSize design units.
  struct Surface {
    uint32_t framebuffer = 0;
    int width = 0;
    int height = 0;
    Size viewSize;
    bool valid = true;  // false for a pass into a target that does not exist: its draws are dropped
  };
  struct Target {
    std::unique_ptr<gl::GlTarget> gl;
    TextureId texture = 0;
  };
  struct Program {
    gl::GlProgram gl;
    float viewTransform[4] = {0, 0, 0, 0};  // last value set, so a pass change costs one uniform call
  };

  static bool sameState(const DrawCommand& a, const DrawCommand& b);
  void append(const DrawCommand& command, size_t first, size_t count);
  void flush();
  void applyState(const DrawCommand& state, Program& program);
  void applyStencil(const StencilState& stencil);
  void applyScissor(const ScissorState& scissor);
  void bindSurface(const Surface& surface);
  void resetMasks();
  const Surface& currentSurface() const { return passes_.empty() ? screen_ : passes_.back(); }
  Program* findProgram(ProgramId id);
  bool buildBuiltin(ProgramId id, const char* fragmentSource, const char* label);

  Surface screen_;
  std::vector<Surface> passes_;
  gl::GlVertexStream stream_;
  gl::GlTexture white_;
  std::unordered_map<TextureId, gl::GlTexture> textures_;
  std::unordered_map<TextureId, GLuint> textureNames_;  // every texture, targets' included
  std::unordered_map<TargetId, Target> targets_;
  std::unordered_map<ProgramId, Program> programs_;
  TextureId nextTexture_ = 1;
  TargetId nextTarget_ = 1;
  ProgramId nextProgram_ = programs::kFirstCustom;

  // The batch being gathered: its state is the first command's, its vertices and indices everyone's.
  DrawCommand pending_;
  bool hasPending_ = false;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;

  // What GL has now, to skip redundant state calls.
  struct {
    ProgramId program = 0;
    GLuint texture = 0;
    bool blendKnown = false;
    BlendFunc blend;
    bool stencilKnown = false;
    StencilState stencil;
    bool scissorKnown = false;
    ScissorState scissor;
    bool colorWrite = true;
  } gl_;

  size_t drawCalls_ = 0;
  size_t lastFrameDrawCalls_ = 0;
  bool ready_ = false;
};

}  // namespace engine
