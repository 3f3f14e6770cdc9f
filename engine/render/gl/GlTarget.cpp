/*
 * Assembles a framebuffer around a GlTexture and owns both, plus an optional depth and stencil
 * buffer. Creation drops whatever was held before, and any failure leaves the object empty.
 */
#include "engine/render/gl/GlTarget.h"

#include <GLES2/gl2ext.h>

#include "engine/core/Log.h"

namespace engine::gl {

GlTarget::~GlTarget() {
  destroy();
}

bool GlTarget::create(int width, int height, bool depthStencil) {
  destroy();
  GLint previous = 0;
  // Saved so that making a target in the middle of a frame does not redirect later drawing. The
  // texture failure below returns before anything else is bound, so it has nothing to restore.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!texture_.create(width, height, nullptr)) {
    log("target: cannot make a %dx%d texture", width, height);
    return false;
  }
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.id(), 0);
  if (depthStencil) {
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    // One packed buffer serves both attachment points.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  }
  // The status is that of the bound framebuffer, so it must be read before the previous one is put
  // back.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log("target: framebuffer %dx%d incomplete (0x%x)", width, height, static_cast<unsigned>(status));
    destroy();
    return false;
  }
  return true;
}

void GlTarget::destroy() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  framebuffer_ = depthStencil_ = 0;
  texture_.destroy();
}

}  // namespace engine::gl
