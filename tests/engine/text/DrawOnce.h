// Draws a node tree as one frame of a recording renderer, for tests that look at the commands.
#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/render/RecordingRenderer.h"

namespace engine {

inline std::vector<RecordingRenderer::Draw> drawOnce(RecordingRenderer& renderer, Node& node) {
  renderer.beginFrame();
  DrawContext context(renderer);
  node.visit(context, Mat4::identity());
  renderer.endFrame();
  return renderer.draws();
}

}  // namespace engine
