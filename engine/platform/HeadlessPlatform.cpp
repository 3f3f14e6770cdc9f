#include "engine/platform/HeadlessPlatform.h"

#include <GLES2/gl2.h>

namespace engine {

bool HeadlessPlatform::open(Application& app, const std::string&, int width, int height) {
  // The offscreen screen always has RGBA8 and depth 24 + stencil 8, which covers what a game can ask for.
  if (!context_.open(width, height)) return false;
  app.setFrameSize({float(width), float(height)});
  return installRenderer(app, context_.framebuffer(), width, height);
}

void HeadlessPlatform::present() {
  glFlush();
}

}  // namespace engine
