// An offscreen target: a framebuffer object drawing into an RGBA8 texture, optionally with a
// depth 24 + stencil 8 buffer (needed when clipping nodes draw into it).
#pragma once

#include <GLES2/gl2.h>

#include "engine/render/gl/GlTexture.h"

namespace engine::gl {

class GlTarget {
 public:
  GlTarget() = default;
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  // False when the texture or the framebuffer cannot be made; the target is then empty.
  bool create(int width, int height, bool depthStencil);
  void destroy();

  GLuint framebuffer() const { return framebuffer_; }
  GlTexture& texture() { return texture_; }
  const GlTexture& texture() const { return texture_; }
  bool hasDepthStencil() const { return depthStencil_ != 0; }

 private:
  GlTexture texture_;
  GLuint framebuffer_ = 0;
  GLuint depthStencil_ = 0;
};

}  // namespace engine::gl
