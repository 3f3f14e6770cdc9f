/*
 * Records the draw commands of two FillNodes: one made without a size covers 854 by 480, and one
 * with alpha 0 issues no command.
 */
#include "engine/render/FillNode.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RecordingScene.h"

namespace {

using namespace engine;

class FillNodeDrawing : public recording::RecordingScene {};

TEST_F(FillNodeDrawing, FillNodeCoversItsSizeAndSkipsWhenTransparent) {
  auto shade = FillNode::create({0, 0, 0, 200});
  auto blocker = FillNode::create({255, 255, 255, 0}, {100, 40});
  // At this scale the node would show up if it were drawn; contentSize() still reports the
  // unscaled size.
  blocker->setScale(10000);
  scene_->addChild(shade);
  scene_->addChild(blocker);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(RecordingRenderer::bounds(draws[0].command), Rect(0, 0, 854, 480));
  EXPECT_EQ(draws[0].command.program, programs::kPositionColor);
  EXPECT_EQ(draws[0].command.vertices[0].color, Color4B(0, 0, 0, 200));
  EXPECT_EQ(blocker->contentSize(), Size(100, 40));
}

}  // namespace
