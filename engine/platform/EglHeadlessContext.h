// A GLES2 context with no display and no window: EGL on Mesa's surfaceless platform, drawing into a
// framebuffer object (RGBA8 colour, depth 24 + stencil 8) that stands in for the screen. Headless runs,
// golden-image tests and the render benchmark draw through it.
#pragma once

#include <cstdint>

#include "engine/render/gl/GlTarget.h"

namespace engine {

class EglHeadlessContext {
 public:
  EglHeadlessContext() = default;
  ~EglHeadlessContext();
  EglHeadlessContext(const EglHeadlessContext&) = delete;
  EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

  // Opens the display, makes a current GLES2 context and a width x height screen framebuffer.
  // False (with the reason logged) when any step fails; the context is then left closed.
  bool open(int width, int height);
  void close();
  bool isOpen() const { return context_ != nullptr; }

  // Replaces the screen framebuffer's storage; its contents are undefined afterwards.
  bool resize(int width, int height);
  // Makes this context current on the calling thread again (after another context was used).
  bool makeCurrent();

  uint32_t framebuffer() const { return screen_.framebuffer(); }
  int width() const { return screen_.texture().width(); }
  int height() const { return screen_.texture().height(); }

 private:
  bool createScreen(int width, int height);

  void* display_ = nullptr;
  void* context_ = nullptr;
  gl::GlTarget screen_;
};

}  // namespace engine
