/*
 * Draws a rectangle outline and a segment through one line node and checks that they share a
 * single command, offset by the node's position, until the node is cleared.
 */
#include "engine/render/LineNode.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RecordingScene.h"

namespace {

using namespace engine;

class LineNodeDrawing : public recording::RecordingScene {};

TEST_F(LineNodeDrawing, LineNodeDrawsSegmentsAndRectangleOutlines) {
  auto lines = LineNode::create();
  lines->setPosition(10, 20);
  lines->drawRect({0, 0}, {30, -40}, {0, 255, 0, 255});
  lines->drawLine({0, 0}, {5, 5}, {255, 0, 0, 128});
  scene_->addChild(lines);
  const auto& draws = frame();
  ASSERT_EQ(draws.size(), 1u);
  const DrawCommand& command = draws[0].command;
  EXPECT_EQ(command.primitive, Primitive::Lines);
  // Four edges and one segment at two vertices each: 4 * 2 + 2 = 10, so vertex 9 ends the segment.
  EXPECT_EQ(command.vertices.size(), 10u);
  EXPECT_EQ(RecordingRenderer::bounds(command), Rect(10, -20, 30, 45));  // the box and the segment up to y 25
  EXPECT_EQ(command.vertices[9].color, Color4B(128, 0, 0, 128));
  lines->clear();
  EXPECT_TRUE(frame().empty());
}

}  // namespace
