// The state a visit carries down the tree: the renderer, and the clipping in force (a clipping node
// sets the stencil test or scissor for its subtree; drawing nodes copy it into their commands).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

struct DrawContext {
  explicit DrawContext(Renderer& r) : renderer(r) {}

  Renderer& renderer;
  StencilState stencil;
  ScissorState scissor;
  size_t drawCalls = 0;  // commands emitted through submit()
  // A second drawing of the frame's picture (an offscreen still): what advances as it is drawn (self-
  // updating animation players) is drawn as it stands, so that it still moves once a frame.
  bool still = false;

  void submit(const DrawCommand& command) {
    ++drawCalls;
    renderer.draw(command);
  }
};

}  // namespace engine
