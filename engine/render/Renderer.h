// The drawing interface the engine core talks to. The visit of a frame opens the screen pass and emits
// draw commands; an offscreen target is a nested pass that may be begun anywhere in the frame (from an
// update or an action) and is closed before its texture is used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Textures hold premultiplied RGBA8; pixels may be null for an uninitialised texture. 0 on failure.
  virtual TextureId createTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual bool updateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba) = 0;
  virtual void destroyTexture(TextureId texture) = 0;

  // An offscreen RGBA target, optionally with depth 24 and stencil 8. 0 on failure.
  virtual TargetId createTarget(int width, int height, bool depthStencil) = 0;
  virtual TextureId targetTexture(TargetId target) const = 0;
  virtual void destroyTarget(TargetId target) = 0;

  // A program from GLSL ES 1.00 sources; 0 when it does not compile or link (the reason is logged).
  virtual ProgramId createProgram(const std::string& vertexSource, const std::string& fragmentSource) = 0;

  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;
  // Passes nest: a pass begun inside another draws into its own target and the outer one resumes after.
  virtual void beginPass(const PassDesc& pass) = 0;
  virtual void endPass() = 0;
  virtual void draw(const DrawCommand& command) = 0;

  // The pixels of a target (0: the screen), rows bottom to top. False when there is nothing to read.
  virtual bool readPixels(TargetId target, std::vector<uint8_t>& rgba, int& width, int& height) = 0;

  // Expires with the renderer: whoever keeps its ids beyond a frame (cached textures, programs) holds
  // this to tell whether the ids still mean anything.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 private:
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace engine
